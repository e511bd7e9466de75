// The event bus: immediate dispatch and the per-frame drain of queued posts.
#include "foundation/Observer.h"

#include "platform/time/Clock.h"

namespace lb {

// Delivers named events to their callbacks, either at once or from a queue worked through once per
// frame. NotifyEvent calls InvokeEvent directly or appends to queueEvents; Update passes the
// frame's time to OnUpdate, which takes entries from the front and delivers them or puts them
// back. Listeners are looked up at delivery, so a queued post reaches those registered then, not
// those present when it was posted. ParamAsBool and ParamAsInt let a listener read either payload
// kind.
bool ParamAsBool(const EventParam& param) {
    if (const bool* b = std::get_if<bool>(&param)) return *b;
    if (const int* i = std::get_if<int>(&param)) return *i != 0;
    return false;
}

int ParamAsInt(const EventParam& param) {
    if (const int* i = std::get_if<int>(&param)) return *i;
    if (const bool* b = std::get_if<bool>(&param)) return *b ? 1 : 0;
    return 0;
}

void Observer::OnInit() {
    dicListeners.clear();
    queueEvents.clear();
}

void Observer::Update() {
    OnUpdate(Time::DeltaTime());
}

void Observer::AddListener(const std::string& eventKey, EventCallback eventCallback) {
    dicListeners[eventKey].Add(std::move(eventCallback));
}

void Observer::RemoveListener(const std::string& eventKey, const EventCallback& eventCallback) {
    if (auto it = dicListeners.find(eventKey); it != dicListeners.end()) it->second.Remove(eventCallback);
}

void Observer::InvokeEvent(const std::string& eventKey, const EventParam& eventParam) {
    // Uses find rather than the index operator, so posting an event nobody has listened to adds no
    // entry to the map.
    auto it = dicListeners.find(eventKey);
    if (it == dicListeners.end()) return;
    it->second.Invoke(eventParam);
}

void Observer::NotifyEvent(const std::string& eventKey, const EventParam& eventParam,
                           NotifyEventOptions eventOptions) {
    if (eventOptions == NotifyEventOptions::Immediate) {
        InvokeEvent(eventKey, eventParam);
        return;
    }
    // The 1.0f is the wait in seconds that After_Second counts down; Next_Update ignores it.
    queueEvents.push_back({eventKey, eventParam, eventOptions, updateFrame, 1.0f});
}

void Observer::OnUpdate(float deltaTime) {
    ++updateFrame;
    // Posts made by the callbacks below queue up behind the entries counted here and wait for the next step.
    const std::size_t count = queueEvents.size();
    // The emptiness test matters when a callback shortens the queue during the loop, which would
    // make the count taken above too large.
    for (std::size_t i = 0; i < count && !queueEvents.empty(); ++i) {
        // Taken off the queue before dispatch, so an entry whose callback throws is not delivered
        // again in the next step.
        NotifyEventData data = std::move(queueEvents.front());
        queueEvents.pop_front();
        switch (data.eventOptions) {
            case NotifyEventOptions::After_Second:
                // With frames of 0.25 s the wait goes 0.75, 0.5, 0.25, 0 and the post is delivered
                // in the fourth step. An entry still waiting goes to the back, behind posts made
                // earlier in this step.
                data.eventUpdateDuration -= deltaTime;
                if (data.eventUpdateDuration <= 0)
                    InvokeEvent(data.eventKey, data.eventParam);
                else
                    queueEvents.push_back(std::move(data));
                break;
            case NotifyEventOptions::Next_Update:
                InvokeEvent(data.eventKey, data.eventParam);
                break;
            // NotifyEvent delivers Immediate posts without queueing them, so no case is needed for
            // them here.
            default:
                break;
        }
    }
}

}  // namespace lb
