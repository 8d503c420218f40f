#include "store/store.h"

#include <memory>

namespace store {

namespace {
std::unique_ptr<Store>& instance()
{
    static std::unique_ptr<Store> s = std::make_unique<Store>();
    return s;
}

// Copies one record into another over the ranges the two share, keeping the
// destination's entries that are outside them.
void copyRecord(const ProjectRecord& from, ProjectRecord& to)
{
    const int16_t chan0 = to.ChanFunction[0];
    const int16_t chan10 = to.ChanFunction[10];
    const int16_t totals10 = to.SpkrModelTotals[10];
    to = from;
    to.ChanFunction[0] = chan0;
    to.ChanFunction[10] = chan10;
    to.SpkrModelTotals[10] = totals10;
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
    if (s.ProjectChanged) {
        copyRecord(s.Wk, s.Prj);
        return;
    }
    const ProjectRecord before = s.Prj;
    copyRecord(s.Wk, s.Prj);
    s.ProjectChanged = !(s.Prj == before);
}

} // namespace store
