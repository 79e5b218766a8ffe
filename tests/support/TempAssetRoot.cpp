/*
 * Points the shared asset root at the temporary folder and restores it before that folder is
 * deleted.
 */
#include "support/TempAssetRoot.h"

#include "engine/assets/AssetStore.h"

namespace test {

TempAssetRoot::TempAssetRoot() : _oldRoot(engine::AssetStore::Root()) { engine::AssetStore::SetRoot(_folder.Path()); }

TempAssetRoot::~TempAssetRoot() { engine::AssetStore::SetRoot(_oldRoot); }

}  // namespace test
