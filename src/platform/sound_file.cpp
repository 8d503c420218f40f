#include "platform/sound_file.h"

#include <QFile>
#include <QFileInfo>

#include "platform/modules.h"
#include "platform/sound_file_module.h"

namespace platform {

namespace {

// The module's table, or why it cannot be had. The loader keeps the module
// once loaded, so a later use finds it again without loading it.
Outcome<const SoundFileModuleApi*> soundModuleApi()
{
    using R = Outcome<const SoundFileModuleApi*>;
    QString why;
    const auto get = reinterpret_cast<SoundFileModuleFunction>(ModuleFunction(SoundFileModuleFile, SoundFileModuleSymbol, &why));
    const SoundFileModuleApi* api = get ? get() : nullptr;
    if (get && (!api || api->version != SoundFileModuleVersion)) why = ModuleOfAnotherVersion(SoundFileModuleFile);
    if (!api || api->version != SoundFileModuleVersion)
        return R::Failed(QStringLiteral("Recordings cannot be read: %1.").arg(why));
    return api;
}

}  // namespace

Outcome<SoundFile> SoundFile::Open(const QString& path)
{
    const Outcome<const SoundFileModuleApi*> api = soundModuleApi();
    if (!api) return Outcome<SoundFile>::Failed(api.Why());
    SoundFile f;
    f.api_ = *api;
    char error[512] = {};
    f.handle_ = f.api_->open(QFile::encodeName(path).constData(), &f.frames_, &f.rate_, &f.channels_, error, sizeof error);
    if (!f.handle_)
        return Outcome<SoundFile>::Failed(QStringLiteral("%1 cannot be read as a recording (%2).")
                                              .arg(QFileInfo(path).fileName(), QString::fromLocal8Bit(error).trimmed()));
    return f;
}

SoundFile::SoundFile(SoundFile&& o) noexcept
    : api_(o.api_), handle_(o.handle_), frames_(o.frames_), rate_(o.rate_), channels_(o.channels_)
{
    o.handle_ = nullptr;
}

SoundFile& SoundFile::operator=(SoundFile&& o) noexcept
{
    if (this != &o) {
        if (handle_) api_->close(handle_);
        api_ = o.api_;
        handle_ = o.handle_;
        frames_ = o.frames_;
        rate_ = o.rate_;
        channels_ = o.channels_;
        o.handle_ = nullptr;
    }
    return *this;
}

SoundFile::~SoundFile()
{
    if (handle_) api_->close(handle_);
}

long long SoundFile::Read(float* out, long long frames)
{
    if (!handle_ || frames <= 0) return 0;
    return api_->read(handle_, out, frames);
}

QString SoundFile::Fault() const
{
    if (!handle_) return {};
    char error[512] = {};
    if (!api_->fault(handle_, error, sizeof error)) return {};
    return QString::fromLocal8Bit(error).trimmed();
}

bool SoundFileModuleLoaded() { return ModuleLoaded(SoundFileModuleFile); }

}  // namespace platform
