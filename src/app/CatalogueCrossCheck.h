// The catalogues checked against one another and against the content folder: what one level needs from
// each of them, and records or files that no level uses.
#pragma once

#include <string>
#include <vector>

namespace lb {

class Asset;
class AssetDatabase;
class Prefab;
struct ContentReport;

/// Adds to `report`, each line naming the files and the level:
/// - errors: a LevelConfig level without a LevelBundleConfig record (or whose record names another
///   template), a TipsConfig record, a CongratsConfig record, or a winning replay
///   solutions/<mode>-<NN>.replay; a template of levels/ that LevelConfig does not list; a bundle or tip
///   record of a level that LevelConfig does not list; a congratulation of a level the mode does not have
///   (the start-up scene's DataGame gives each mode's number of levels);
/// - warnings: a file of art/ that nothing loaded by the validation refers to.
/// A catalogue missing from `configs` (the data assets of config/ with their files) is one error.
/// `templates` are the files of levels/ that were read as templates.
void CrossCheckCatalogues(const AssetDatabase& assets, const Prefab* startup,
                          const std::vector<std::pair<std::string, Asset*>>& configs,
                          const std::vector<std::string>& templates, ContentReport& report);

}  // namespace lb
