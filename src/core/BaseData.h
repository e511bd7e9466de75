// BaseData and BaseDataConfig: the bases of persisted data objects and of configuration assets.
#pragma once

#include <string>

#include "platform/scene/Asset.h"
#include "platform/scene/Component.h"

namespace lb {

/// A persisted data object of the start-up scene, loaded and saved by DataManager.
class BaseData : public Component {
public:
    LB_OBJECT(BaseData, Component)
    virtual void LoadData() {}
    virtual void SaveData() {}
    /// The type name, for example "DataGame".
    virtual std::string GetName() const { return Type()->name; }
};

/// A configuration asset authored with the content (the catalogues).
class BaseDataConfig : public ScriptableAsset {
public:
    LB_OBJECT(BaseDataConfig, ScriptableAsset)
    virtual std::string GetName() const { return Type()->name; }
};

}  // namespace lb
