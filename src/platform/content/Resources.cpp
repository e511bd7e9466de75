// Text resources by name.
#include "platform/content/Resources.h"

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/TextAsset.h"
#include "platform/log/Log.h"

namespace lb {

// Finds a text asset by trying the name with .csv and then .txt in the running engine's asset
// database, which keeps ownership of the result. Failures are collected rather than logged at
// once, so a missing .csv stays silent when the .txt loads.
TextAsset* Resources::LoadText(std::string_view name) {
    if (!AssetDatabase::IsSafePath(name) || name.find(':') != std::string_view::npos) {
        Log::Error("Text resource \"", name, "\": a resource name must stay inside the content folder");
        return nullptr;
    }
    AssetDatabase& assets = Engine::Current().assets();
    std::vector<std::string> errors;
    for (const char* extension : {".csv", ".txt"}) {
        const std::string path = std::string(name) + extension;
        if (Asset* asset = assets.Load(path, &errors)) {
            if (auto* text = dynamic_cast<TextAsset*>(asset)) return text;
            // An asset of another type under this path does not end the search; the next extension
            // is still tried.
            errors.push_back(path + ": is not a text file");
        }
    }
    std::string why;
    for (const auto& e : errors) why += (why.empty() ? "" : "; ") + e;
    Log::Error("Text resource \"", name, "\" not found: ", why);
    return nullptr;
}

}  // namespace lb
