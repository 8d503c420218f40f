#include "arrays/sub_arrays.h"

namespace arrays {

namespace {

// References to the six arrays of one sub-array.
struct Fields {
    store::ZoneArr<int32_t>& lc;
    store::ZoneArr<int32_t>& ls;
    store::ZoneArr<float>& le;
    store::ZoneArr<int32_t>& wc;
    store::ZoneArr<int32_t>& ws;
    store::ZoneArr<float>& we;
};

Fields FieldsOf(store::ProjectRecord& r, SubId id)
{
    switch (id) {
    case SubId::A: return {r.SubALengCount, r.SubALengSpacing, r.SubALengEnd, r.SubAWidthCount, r.SubAWidthSpacing, r.SubAWidthEnd};
    case SubId::B: return {r.SubBLengCount, r.SubBLengSpacing, r.SubBLengEnd, r.SubBWidthCount, r.SubBWidthSpacing, r.SubBWidthEnd};
    case SubId::C: return {r.SubCLengCount, r.SubCLengSpacing, r.SubCLengEnd, r.SubCWidthCount, r.SubCWidthSpacing, r.SubCWidthEnd};
    case SubId::D: break;
    }
    return {r.SubDLengCount, r.SubDLengSpacing, r.SubDLengEnd, r.SubDWidthCount, r.SubDWidthSpacing, r.SubDWidthEnd};
}

} // namespace

SubArray GetSub(const store::ProjectRecord& r, int z, SubId id)
{
    Fields f = FieldsOf(const_cast<store::ProjectRecord&>(r), id);
    return {f.lc[z], f.ls[z], f.le[z], f.wc[z], f.ws[z], f.we[z]};
}

void PutSub(store::ProjectRecord& r, int z, SubId id, const SubArray& s)
{
    Fields f = FieldsOf(r, id);
    f.lc[z] = s.LengCount;
    f.ls[z] = s.LengSpacing;
    f.le[z] = s.LengEnd;
    f.wc[z] = s.WidthCount;
    f.ws[z] = s.WidthSpacing;
    f.we[z] = s.WidthEnd;
}

} // namespace arrays
