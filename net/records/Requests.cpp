/*
 * Rebuilds parked requests from their stored class name and JSON, and defines the record
 * constructors that do more than pass callbacks on. ReadParkedRequest picks a reader by class
 * name; the reader makes the record, fills it and then sets path and delivery flags itself.
 */
#include "net/records/Requests.h"

#include <map>

#include "data/GlobalFunctions.h"
#include "runtime/core/Log.h"

namespace lark {
namespace {

using Reader = platform::Result<NetEventPtr> (*)(std::string_view json);

template <class Record>
platform::Result<NetEventPtr> ReadAs(std::string_view json) {
    const NetEventPtr request = std::make_shared<Record>();
    if (const platform::Status read = platform::json::ReadInto(json, *request); !read) {
        return platform::Failure{read.error()};
    }
    // Only the choice between two known paths is taken from the stored text: the path for type 1
    // is kept, and anything else becomes the path for type 0.
    const int episodeType = request->uri == Record::kRoute.Path(1) ? 1 : 0;
    request->uri = Record::kRoute.Path(episodeType);
    // With these two flags IfNeedSetAsMustSend returns false for the request, and CancelCalling is
    // allowed.
    request->isMustSend = false;
    request->isFromFailedCache = true;
    return request;
}

template <class... Records>
std::map<std::string, Reader, std::less<>> ReadersOf() {
    // The names come from rt::TypeName, as in NetEvent::ClassName, so the two match. ReadAs makes
    // an empty record first, so each class listed needs a default constructor.
    return {{rt::TypeName(typeid(Records)), ReadAs<Records>}...};
}

}  // namespace

platform::Result<NetEventPtr> ReadParkedRequest(std::string_view className, std::string_view json) {
    // Built once, at the first call.
    static const auto readers =
        ReadersOf<Net_CheckVersion, Net_AuthDevice, Net_Login, Net_TutorialFinish, Net_LevelLoad,
                  Net_LevelStartCount, Net_LevelSuccessCount, Net_LevelFailCount, Net_LoadNewLevels,
                  Net_CheckLevelVersion, Net_LevelStart, Net_LevelEnd, Net_EpisodeProgressInfo,
                  Net_SpecialEpisodeProgressInfo, Net_SwitchEpisode, Net_EpisodeClear,
                  Net_SetEpisodePrologue, Net_SelectEpisodeSlot, Net_IngameItemPurchase,
                  Net_IngameItemUse, Net_Purchase_HardCurrency, Net_UseJewel, Net_PiggyBank,
                  Net_ADReward, Net_ADView, Net_SendData, Net_TestMessage>();

    const auto reader = readers.find(className);
    if (reader == readers.end()) return platform::Failure{"unknown request class"};
    return reader->second(json);
}

Net_AuthDevice::Net_AuthDevice(OnSuccess success, OnFailed failed)
    : Request(std::move(success), std::move(failed)) {
    isFromFailedCache = true;
}

// A price of 0 leaves `isPurchase` false; other prices set it.
Net_SelectEpisodeSlot::Net_SelectEpisodeSlot(Request callbacks, int episodeNo, int episodeSubNo,
                                             int slotNo, int imageIdx, int price)
    : Request(std::move(callbacks)),
      itemID(GlobalFunctions::GetSlotItemCode(episodeNo, episodeSubNo, slotNo, imageIdx)),
      isPurchase(price != 0) {}

Net_ADView::Net_ADView(Request callbacks, int adLogId)
    : Request(std::move(callbacks)), aid(adLogId) {
    rt::Log("after ad view aid : {0}", aid);
}

}  // namespace lark
