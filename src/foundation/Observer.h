// Observer: the game's string-keyed publish/subscribe bus, with a queue for posts delivered later.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "foundation/Singleton.h"
#include "platform/scene/Action.h"
#include "platform/scene/Enum.h"

namespace lb {

/// An event's payload: nothing, a boolean or an integer (a language code).
using EventParam = std::variant<std::monostate, bool, int>;
/// The payload read back as what the poster gave; false or 0 when it holds something else.
bool ParamAsBool(const EventParam& param);
int ParamAsInt(const EventParam& param);

using EventCallback = Action<EventParam>;

enum class NotifyEventOptions : std::int32_t {
    Immediate = 0,
    Next_Update = 1,
    After_Second = 2,
};

template <>
struct EnumInfo<NotifyEventOptions> {
    static constexpr std::string_view name = "NotifyEventOptions";
    static constexpr std::pair<NotifyEventOptions, std::string_view> values[] = {
        {NotifyEventOptions::Immediate, "Immediate"},
        {NotifyEventOptions::Next_Update, "Next_Update"},
        {NotifyEventOptions::After_Second, "After_Second"}};
};

/// One queued post.
struct NotifyEventData {
    std::string eventKey;
    EventParam eventParam;
    NotifyEventOptions eventOptions = NotifyEventOptions::Next_Update;
    std::int32_t eventUpdateFrame = 0;  // the bus's frame count at posting; kept, never read
    float eventUpdateDuration = 1.0f;   // for After_Second: the time still to wait
};

class Observer : public Singleton<Observer> {
public:
    LB_OBJECT(Observer, Singleton<Observer>)

    /// Appends the callback to the event's list, also when an equal one is already there.
    void AddListener(const std::string& eventKey, EventCallback eventCallback);
    /// Removes the last equal callback; the event's entry stays, also when its list becomes empty.
    void RemoveListener(const std::string& eventKey, const EventCallback& eventCallback);
    /// Calls every callback of the list as it stands now, in the order they were added. A callback that
    /// throws ends the dispatch and the error reaches the poster.
    void InvokeEvent(const std::string& eventKey, const EventParam& eventParam = {});
    /// Queues a post for the next per-frame step (Next_Update) or for one second of frame time
    /// (After_Second). Immediate posts are delivered at once.
    void NotifyEvent(const std::string& eventKey, const EventParam& eventParam,
                     NotifyEventOptions eventOptions);
    /// The per-frame step with the frame's scaled time.
    void OnUpdate(float deltaTime);

    void OnInit() override;
    void Update() override;

    std::unordered_map<std::string, Event<EventParam>> dicListeners;
    std::deque<NotifyEventData> queueEvents;
    std::int32_t updateFrame = 0;
};

}  // namespace lb
