#include "store/clear_project.h"

#include "store/catalogue_origin.h"
#include "store/defaults_files.h"
#include "store/project_layout.h"
#include "store/session.h"
#include "store/store.h"

namespace store {

using layout::Ctx;
using layout::Field;
using layout::OnNew;

QList<platform::Message> ClearProject(const QString& folder)
{
    Store& st = St();
    ProjectRecord& p = st.Prj;
    st.ProjectGeneration = NewProjectGeneration();
    st.ProjectChanged = false;  // a new project: nothing to save
    st.Handoff.ArrayReturn = 0;

    // Every field the field table clears, or clears until the defaults give it.
    for (const Field& f : layout::Fields()) {
        if (f.onNew != OnNew::Cleared && f.onNew != OnNew::Defaults) continue;
        const layout::Value empty = layout::EmptyValue(f);
        layout::ForEachEntry(f, st, p, [&](const Ctx& c) { layout::SetEntry(f.ref, c, empty); });
    }

    // The defaults again (with their derived members), then the new
    // project's fields seeded from them, also when the read failed.
    QList<platform::Message> shown;
    if (ReadDefaultsFile(folder) != 0) {
        shown.append({QStringLiteral("The default data file could not be opened. Press Information/Default Data to "
                                     "re-enter data."),
                      QStringLiteral("File Error"), platform::Buttons::Ok, platform::Icon::Information});
    }
    for (const Field& f : layout::Fields()) {
        if (!f.seed) continue;
        const Field* from = layout::FieldNamed(f.seed);
        const layout::Value v = layout::GetEntry(from->ref, Ctx{st, p});
        layout::ForEachEntry(f, st, p, [&](const Ctx& c) { layout::SetEntry(f.ref, c, v); });
    }
    return shown;
}

QList<platform::Message> ChangeProject(const QString& folder)
{
    // The program's own prices back first: the session about to be reset
    // says whether another's were in their place.
    QList<platform::Message> shown = TakeBackProgramCatalogue();
    ResetSession();
    shown << ClearProject(folder);
    return shown;
}

} // namespace store
