#include "store/store.h"

#include <memory>
#include <vector>

#include "store/project_layout.h"
#include "store/project_versions.h"
#include "store/session.h"

namespace store {

namespace {
std::unique_ptr<Store>& instance()
{
    static std::unique_ptr<Store> s = std::make_unique<Store>();
    return s;
}

// Copies one record into another, keeping the destination's entries of the
// fields the edit buffer leaves alone (InBuffer::Kept in the field table).
void copyRecord(const ProjectRecord& from, ProjectRecord& to)
{
    std::vector<layout::Value> kept;
    for (const layout::Field& f : layout::Fields()) {
        if (f.inBuffer != layout::InBuffer::Kept) continue;
        layout::ForEachEntry(f, St(), to, [&](const layout::Ctx& c) { kept.push_back(layout::GetEntry(f.ref, c)); });
    }
    to = from;
    std::size_t n = 0;
    for (const layout::Field& f : layout::Fields()) {
        if (f.inBuffer != layout::InBuffer::Kept) continue;
        layout::ForEachEntry(f, St(), to, [&](const layout::Ctx& c) { layout::SetEntry(f.ref, c, kept[n++]); });
    }
}
} // namespace

uint64_t NewProjectGeneration()
{
    static uint64_t last = 0;
    return ++last;
}

Store& St() { return *instance(); }

void ResetStore() { instance() = std::make_unique<Store>(); }

void CopyToEditBuffer() { copyRecord(St().Prj, St().Wk); }

void CommitEditBuffer()
{
    Store& s = St();
    if (CurrentIsSold(s.Prj)) {
        // a sold version stays as it was sold: the change starts a revision
        const ProjectRecord before = s.Prj;
        copyRecord(s.Wk, s.Prj);
        const SoldGuard g = GuardSoldVersion(before, s.Prj, QDate::currentDate());
        if (!g.started.isEmpty() || g.refused) {
            SetVersions(s.Wk, VersionsOf(s.Prj));
            if (g.refused) copyRecord(s.Prj, s.Wk);
            Ses().Part<SoldGuard>() = g;
        }
        if (!(s.Prj == before)) s.ProjectChanged = true;
        return;
    }
    if (s.ProjectChanged) {
        copyRecord(s.Wk, s.Prj);
        return;
    }
    const ProjectRecord before = s.Prj;
    copyRecord(s.Wk, s.Prj);
    s.ProjectChanged = !(s.Prj == before);
}

} // namespace store
