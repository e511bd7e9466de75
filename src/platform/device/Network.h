// Network: whether the device can reach the internet, and by which kind of connection.
#pragma once

#include <string_view>

#include "platform/scene/Action.h"

namespace lb {

enum class NetworkReachability { NotReachable, CarrierData, LocalNetwork };

/// "not reachable", "carrier data", "local network".
std::string_view NetworkReachabilityName(NetworkReachability reachability);

/// The device's reachability as last reported. The desktop build has no way to ask the system, so it
/// starts reachable by local network and changes only when told (tests, `--offline`).
class Network {
public:
    /// Sent on the main thread after the reachability changed, with the new value.
    Event<NetworkReachability> onReachabilityChanged;

    NetworkReachability reachability() const { return reachability_; }
    /// By carrier data or by local network.
    bool IsReachable() const { return reachability_ != NetworkReachability::NotReachable; }
    /// Setting the value already in force sends nothing.
    void SetReachability(NetworkReachability reachability);

private:
    NetworkReachability reachability_ = NetworkReachability::LocalNetwork;
};

}  // namespace lb
