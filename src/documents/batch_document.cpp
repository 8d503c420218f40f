#include "documents/batch_document.h"

#include "documents/proposal.h"

namespace documents {

std::vector<platform::Message> DrawBatchDocument(platform::Printer& prn, bool withoutAppendix)
{
    // The proposal the System Costs window's "Print Proposal" prints, over
    // the edit buffer priced as that window prices it.
    ProposalSource s = StoreProposalSource();
    if (withoutAppendix) s.texts.withoutAppendix = true;
    return PrintProposal(prn, s);
}

} // namespace documents
