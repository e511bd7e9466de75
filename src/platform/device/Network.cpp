// Network reachability.
#include "platform/device/Network.h"

namespace lb {

// Names the reachability states and announces changes; the new value is stored before the event is
// sent, so a handler that asks for it gets the same one.
std::string_view NetworkReachabilityName(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable:
            return "not reachable";
        case NetworkReachability::CarrierData:
            return "carrier data";
        case NetworkReachability::LocalNetwork:
            return "local network";
    }
    // Reached only by a value outside the enumeration.
    return "unknown";
}

void Network::SetReachability(NetworkReachability reachability) {
    if (reachability_ == reachability) return;
    reachability_ = reachability;
    onReachabilityChanged.Invoke(reachability);
}

}  // namespace lb
