#include "store/store.h"

#include <memory>
#include <optional>
#include <vector>

#include "store/project_layout.h"
#include "store/project_versions.h"
#include "store/project_write.h"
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

namespace {
std::function<void()>& editBufferListener()
{
    static std::function<void()> listener;
    return listener;
}
} // namespace

void SetEditBufferListener(std::function<void()> listener) { editBufferListener() = std::move(listener); }

void CopyToEditBuffer()
{
    copyRecord(St().Prj, St().Wk);
    if (editBufferListener()) editBufferListener()();
}

SoldGuard WriteProjectData(const std::function<void(ProjectRecord&)>& write, bool alsoEditBuffer)
{
    Store& s = St();
    const bool sold = CurrentIsSold(s.Prj);
    // the record as it was, when something needs it: the guard, or whether
    // this write is the first change no file holds
    std::optional<ProjectRecord> before;
    if (sold || !s.ProjectChanged) before = s.Prj;
    write(s.Prj);
    SoldGuard g;
    // a sold version stays as it was sold: the change starts a revision
    if (sold) g = GuardSoldVersion(*before, s.Prj, QDate::currentDate());
    if (alsoEditBuffer && !g.refused) write(s.Wk);
    if (!g.started.isEmpty() || g.refused) {
        // the edit buffer goes on in the revision, so its next commit keeps it
        SetVersions(s.Wk, VersionsOf(s.Prj));
        Ses().Part<SoldGuard>() = g;
    }
    if (before && !s.ProjectChanged) s.ProjectChanged = !(s.Prj == *before);
    return g;
}

void CommitEditBuffer()
{
    Store& s = St();
    const SoldGuard g = WriteProjectData([&s](ProjectRecord& p) { copyRecord(s.Wk, p); });
    // a refused change leaves the windows on the design as it is
    if (g.refused) copyRecord(s.Prj, s.Wk);
}

} // namespace store
