// Sends the match framework's own records on the match's send controller.
#include "match/MatchRecordSends.h"

namespace scrivora {

bool DistributeClientAccoladeData(SyncController& controller,
                                  const std::shared_ptr<AccoladeMessages::ClientAccoladeData>& data) {
    if (!data || data->IsEmpty()) return false;
    controller.SendToEveryoneIncludingSelf(data, false);
    return true;
}

}  // namespace scrivora
