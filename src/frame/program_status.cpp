#include "frame/program_status.h"

#include "server/job_session.h"
#include "store/store.h"

namespace frame {

namespace {

CostFramesHook& costFramesHook()
{
    static CostFramesHook hook;
    return hook;
}

struct Runner {
    MenuState m;
    const StatusInputs& in;
    bool setCostFrames = false;

    void designOn()
    {
        m.design = true;
        m.systemSize = true;
    }
    void costingOn()
    {
        m.costing = true;
        m.serviceCosts = true;
        m.estimates = true;
        setCostFrames = true;
    }
    void costingOff() { m.costing = false; }  // its two items stay as they are
    void fsl(bool f, bool s, bool l)
    {
        m.functions = f;
        m.schematic = s;
        m.rackLayout = l;
    }
    bool rackByMounting() const { return in.mountingOption == 3; }
};

bool isRaveVezudu(int16_t t) { return t == 1 || t == 2; }
bool isSmall(int16_t t) { return t >= 3 && t <= 5; }

} // namespace

StatusResult ProgramStatusRules(const MenuState& previous, const StatusInputs& in)
{
    Runner r{previous, in};
    MenuState& m = r.m;
    const int16_t type = in.systemType;

    m.defaultData = true;
    m.saveAs = true;
    m.design = true;
    m.clientId = true;

    switch (in.stage) {
    case 0:
        m.saveAs = false;
        m.systemSize = false;
        r.fsl(false, false, false);
        r.costingOff();
        m.guide = guide::Stage0;
        break;
    case 1:
        r.designOn();
        r.fsl(false, false, false);
        r.costingOff();
        m.guide = guide::Stage1;
        break;
    case 2:
        r.designOn();
        if (isRaveVezudu(type)) {
            r.fsl(false, false, false);
            r.costingOn();
            m.guide = guide::Stage2Rave;
        } else if (isSmall(type) && in.mountingOption == 3) {
            r.fsl(false, false, true);
            r.costingOff();
            m.guide = guide::Stage2Rack;
        } else if (isSmall(type)) {
            r.fsl(false, false, false);
            r.costingOn();
            m.guide = guide::Stage2Small;
        } else if (type == 6) {
            r.fsl(true, false, false);
            r.costingOff();
            m.guide = guide::Stage2Large;
        }
        break;
    case 3:
    case 4:
        r.designOn();
        if (type == 6) {
            r.fsl(true, true, true);
            r.costingOff();
            m.guide = in.stage == 3 ? guide::Stage3 : guide::Stage4;
        }
        break;
    case 5:
        r.designOn();
        if (isSmall(type)) {
            r.fsl(false, false, r.rackByMounting());
            r.costingOn();
            m.guide = guide::Stage5;
        } else if (type == 6) {
            r.fsl(true, true, true);
            r.costingOn();
            m.guide = guide::Stage5;
        }
        break;
    case 6:
    case 7:
        r.designOn();
        r.costingOn();
        if (isRaveVezudu(type)) r.fsl(false, false, false);
        else if (isSmall(type)) r.fsl(false, false, r.rackByMounting());
        else if (type == 6) r.fsl(true, true, true);
        if (in.stage == 7)
            m.guide = in.fileNamed ? guide::Stage7Named : guide::Stage7Unnamed;
        else if (isRaveVezudu(type) || isSmall(type) || type == 6)
            m.guide = guide::Stage6;
        break;
    default:
        break;  // a stage outside 0 to 7 only updates "Save"
    }

    m.save = in.fileNamed;
    return StatusResult{m, r.setCostFrames, r.setCostFrames && in.servCostsDone};
}

StatusInputs CurrentStatusInputs()
{
    const store::Store& s = store::St();
    StatusInputs in;
    in.stage = s.ProjectStage;
    in.systemType = s.Prj.SystemType;
    in.mountingOption = s.Prj.MountingOption;
    // A job open for editing from the shared database is saved there.
    const server::OpenJobState& job = server::OpenJob();
    in.fileNamed = !s.Run.ProjectFileName.isEmpty() || (!job.number.isEmpty() && !job.readOnly);
    in.servCostsDone = s.ServCostsDone;
    return in;
}

void SetCostFramesHook(CostFramesHook hook) { costFramesHook() = std::move(hook); }

void EnableCostFrames(bool on)
{
    if (costFramesHook()) costFramesHook()(on);
}

} // namespace frame
