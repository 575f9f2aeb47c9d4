#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>

#include "net/records/NetErrorMessage.h"
#include "net/records/NetMessageType.h"
#include "platform/json/Json.h"

namespace lark {

// The header of every request.
struct NetMessage {
    NetMessage(Enum_NetMessageType type, std::string suffixUri);

    int messageIdx = 0;  // Given by the send queue.
    Enum_NetMessageType messageType;
    int version;
    std::string uri;
    std::string vl_uid;
    std::string device_id;
    std::string device;

    void MapFields(platform::json::Fields& fields) {
        JSON_FIELDS(fields, messageIdx, messageType, version, uri, vl_uid, device_id, device);
    }
};

// A request of any class, with the state of its delivery.
class NetEvent : public NetMessage {
public:
    using OnSuccess = std::function<void(const std::string& reply)>;
    using OnFailed = std::function<void()>;

    bool isMustSend;  // It is parked when it finally fails.
    OnSuccess onSuccess;
    OnFailed onFailed;
    bool isFromFailedCache = false;  // It is parked.
    int retryCount = 0;
    std::optional<NetErrorMessage> errorMessage;  // Of the last failed attempt.

    // Drops the callbacks and the retries left. False, and no change, for a must-send request.
    bool CancelCalling();
    // Marks a must-send request as parked, which drops its callbacks. False for any other request,
    // and for one that is parked already.
    bool IfNeedSetAsMustSend();

    // Null for a request of another class.
    template <class Record>
    const Record* As() const {
        return class_->type == typeid(Record) ? static_cast<const Record*>(this) : nullptr;
    }
    std::string ClassName() const;
    std::shared_ptr<NetEvent> Clone() const { return class_->clone(*this); }
    std::string Json() const;
    void MapFields(platform::json::Fields& fields);

protected:
    // Stands in for virtual functions, which would keep the records from being aggregates.
    struct RecordClass {
        const std::type_info& type;
        void (*mapOwnFields)(NetEvent&, platform::json::Fields&);
        std::shared_ptr<NetEvent> (*clone)(const NetEvent&);
    };

    NetEvent(const RecordClass& recordClass, bool mustSend, Enum_NetMessageType type,
             std::string suffixUri, OnSuccess success, OnFailed failed);
    NetEvent(const NetEvent&) = default;  // Only as part of its record.

private:
    const RecordClass* class_;
};

using NetEventPtr = std::shared_ptr<NetEvent>;

// Where and how the requests of one class go.
struct Route {
    enum Guarantee { kOrdinary, kMustSend };

    const char* path;
    Enum_NetMessageType type;
    Guarantee guarantee;
    // Instead of `path`, where the path depends on the episode type.
    std::string (*episodePath)(int episodeType) = nullptr;

    std::string Path(int episodeType = 0) const { return path ? path : episodePath(episodeType); }
};

// The base of a request record, which adds a `kRoute`, its fields and, if it has any,
// `MapOwnFields`. A record is made from its callbacks and then its fields in order:
//
//   Net_UseJewel{{onSuccess, onFailed}, Enum_JewelUseType::Move5}
template <class Record>
class Request : public NetEvent {
public:
    Request(OnSuccess success = {}, OnFailed failed = {})
        : NetEvent(kClass, Record::kRoute.guarantee == Route::kMustSend, Record::kRoute.type,
                   Record::kRoute.Path(), std::move(success), std::move(failed)) {}

    void MapOwnFields(platform::json::Fields&) {}

protected:
    using enum Enum_NetMessageType;
    using enum Route::Guarantee;
    using Fields = platform::json::Fields;

private:
    static constexpr RecordClass kClass{
        typeid(Record),
        [](NetEvent& self, Fields& fields) { static_cast<Record&>(self).MapOwnFields(fields); },
        [](const NetEvent& self) -> NetEventPtr {
            return std::make_shared<Record>(static_cast<const Record&>(self));
        }};
};

}  // namespace lark
