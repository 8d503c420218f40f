#include "paper/paper_choice.h"

#include "store/program_settings.h"

namespace paper {

std::optional<platform::PaperSize> SettingsPaper()
{
    return platform::ParsePaperName(store::Settings().Text(QString::fromLatin1(PaperSettingKey)));
}

void SetSettingsPaper(std::optional<platform::PaperSize> paper)
{
    const QString key = QString::fromLatin1(PaperSettingKey);
    if (paper) store::Settings().Set(key, platform::PaperKey(*paper));
    else store::Settings().Remove(key);
}

platform::PaperSize BatchPaper(std::optional<platform::PaperSize> commandLine)
{
    if (commandLine) return *commandLine;
    return SettingsPaper().value_or(platform::PaperSize::Letter);
}

} // namespace paper
