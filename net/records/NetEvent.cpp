/*
 * Fills in the header of a request and changes its delivery state. Account, device and version are
 * copied when the request is made, so a later change of account does not reach it by itself.
 * Whatever depends on the record's class goes through the table behind `class_`.
 */
#include "net/records/NetEvent.h"

#include "data/DataManager.h"
#include "data/DefineValues.h"
#include "framework/core/DeviceId.h"
#include "net/NetworkDefines.h"

namespace lark {

NetMessage::NetMessage(Enum_NetMessageType type, std::string suffixUri)
    : messageType(type),
      version(DefineValues::Version),
      uri(std::move(suffixUri)),
      vl_uid(DataManager::GetVLUID()),
      device_id(DeviceId()),
      device(DefineValues::DeviceType) {}

NetEvent::NetEvent(const RecordClass& recordClass, bool mustSend, Enum_NetMessageType type,
                   std::string suffixUri, OnSuccess success, OnFailed failed)
    : NetMessage(type, std::move(suffixUri)),
      isMustSend(mustSend),
      onSuccess(std::move(success)),
      onFailed(std::move(failed)),
      class_(&recordClass) {}

bool NetEvent::CancelCalling() {
    if (isMustSend) return false;
    retryCount = NetworkDefines::NET_DEFAULT_RETRY_COUNT;
    onSuccess = nullptr;
    onFailed = nullptr;
    return true;
}

bool NetEvent::IfNeedSetAsMustSend() {
    if (!isMustSend || isFromFailedCache) return false;
    isFromFailedCache = true;
    onSuccess = nullptr;
    onFailed = nullptr;
    return true;
}

std::string NetEvent::ClassName() const {
    return rt::TypeName(class_->type);
}

std::string NetEvent::Json() const {
    return platform::json::Write(*this);
}

void NetEvent::MapFields(platform::json::Fields& fields) {
    // `isMustSend`, `retryCount` and the callbacks are not mapped, so they are lost when a request
    // is stored and read back.
    NetMessage::MapFields(fields);
    JSON_FIELDS(fields, isFromFailedCache);
    class_->mapOwnFields(*this, fields);
}

}  // namespace lark
