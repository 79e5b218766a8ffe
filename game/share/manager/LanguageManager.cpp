/*
 * Keeps one language current for the game and has the texts redrawn when it changes. The choice
 * comes from the store at creation or through SetLanguage; if its files are missing but can be
 * fetched, it waits in `pending` until OnFrame finds them. Apply then makes it current: font
 * first, then the index, then the broadcast to the texts. Words are looked up through TextIn,
 * which falls back to English when a catalogue or an entry is missing.
 */
#include "game/share/manager/LanguageManager.h"

#include <map>
#include <memory>
#include <set>

#include "engine/assets/AssetStore.h"
#include "engine/assets/TextCatalogue.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Font.h"
#include "engine/ui/UIRichText.h"
#include "engine/ui/UIText.h"
#include "game/share/manager/LanguageRegistry.h"
#include "game/share/manager/SaveManager.h"

namespace game {
using engine::AssetStore;
using engine::SceneManager;
using engine::SceneObject;

// Set by the first manager to be created; a later one finds it set and removes its own object.
engine::Ref<LanguageManager> LanguageManager::Instance;

namespace {

/// Each catalogue is read once, where it is first needed (by file, so that another asset root
/// reads its own); nullptr for one that cannot be read, which is logged once. One not there yet
/// (a page may still be fetching it) is looked for again next time.
const engine::TextCatalogue* CatalogueOf(const std::string& virtualPath) {
  // Leaving before the map below is touched keeps a file that has yet to arrive from being
  // recorded as a failed read, which would last for the rest of the run.
  if (!AssetStore::Exists(virtualPath)) {
    static auto* told = new std::set<std::string>();
    if (told->insert(AssetStore::FilePath(virtualPath)).second)
      engine::Log::Error("LanguageManager cannot find " + virtualPath + "; its texts are shown in English");
    return nullptr;
  }
  struct Read {
    engine::TextCatalogue catalogue;
    bool ok = false;
  };
  // Entries are never removed and the map is never destroyed, so a returned pointer stays usable
  // until the process ends.
  static auto* read = new std::map<std::string, std::unique_ptr<Read>>();
  std::unique_ptr<Read>& kept = (*read)[AssetStore::FilePath(virtualPath)];
  if (!kept) {
    kept = std::make_unique<Read>();
    std::string error;
    kept->ok = engine::TextCatalogue::Load(virtualPath, kept->catalogue, error);
    if (!kept->ok) engine::Log::Error("LanguageManager cannot read " + error + "; its texts are shown in English");
  }
  return kept->ok ? &kept->catalogue : nullptr;
}

std::shared_ptr<engine::Font> FontAt(const std::string& path) {
  std::string error;
  if (std::shared_ptr<engine::Font> font = LanguageManager::KeptFont(path, error)) return font;
  engine::Log::Error("LanguageManager cannot open the font " + path + ": " + error + "; English is shown instead");
  return nullptr;
}

// Compares font paths, not codes: "fr" shares the Chinese file and gives true, "ja" has its own
// and gives false. An unknown code gives true, since FontOf falls back to the same file.
bool UsesGameFont(const std::string& code) {
  return LanguageRegistry::FontOf(code) == LanguageRegistry::FontOf(LanguageManager::ChineseLanguage);
}

}  // namespace

void LanguageManager::Describe(engine::TypeInfo& type) {
  type.Field("currentLanguage", &LanguageManager::currentLanguage)
      .Method("SwitchLanguage", &LanguageManager::SwitchLanguage)
      .Method("RefreshAllTexts", &LanguageManager::RefreshAllTexts);
}

void LanguageManager::OnCreate() {
  if (Instance) {
    SceneObject::Destroy(Owner());
    return;
  }
  Instance = this;
  // Stays false on a duplicate, so that its teardown does not reset the default font chosen by the
  // first manager.
  _isInstance = true;
  Owner()->MarkPersistent();
  std::string code = SaveManager::GetLanguage();
  if (!FilesHere(code) && AskForFiles(code)) {
    // Its files are on their way: English until they have come.
    pending = code;
    code = EnglishLanguage;
  }
  // No broadcast at creation; a language left pending gets one later, as OnFrame keeps `refresh`
  // at true.
  Apply(code, false);
}

void LanguageManager::OnTeardown() {
  if (_isInstance) engine::Font::SetDefault(nullptr);
}

void LanguageManager::OnFrame() {
  if (pending.empty() || !FilesHere(pending)) return;
  // Copied out first, because `pending` is emptied before Apply reads the code.
  std::string code = pending;
  pending.clear();
  Apply(code);
}

std::string LanguageManager::CurrentCode() const {
  const auto& all = LanguageRegistry::All();
  // The field is public, so it may hold any number. With ten languages 0 to 9 pass; -1 or 10 would
  // index outside the table.
  if (currentLanguage < 0 || currentLanguage >= static_cast<int32_t>(all.size())) return EnglishLanguage;
  return all[static_cast<size_t>(currentLanguage)].code;
}

std::string LanguageManager::GetText(const std::string& chinese, const std::string& english) const {
  return TextIn(CurrentCode(), chinese, english);
}

void LanguageManager::SwitchLanguage() { SetLanguage(currentLanguage == 0 ? EnglishLanguage : ChineseLanguage); }

void LanguageManager::SetLanguage(const std::string& language) {
  std::string code = LanguageRegistry::Known(language);
  // Stored before the files are looked for, so a choice still waiting for its download is kept for
  // the next start.
  SaveManager::SetLanguage(code);
  if (!FilesHere(code) && AskForFiles(code)) {
    pending = code;
    return;
  }
  // Choosing a language that can be shown now cancels an earlier wait; otherwise OnFrame would
  // later switch to the abandoned choice.
  pending.clear();
  Apply(code);
}

void LanguageManager::Apply(const std::string& code, bool refresh) {
  // Stays null for a language on the game's own face, and SetDefault then brings that face back.
  std::shared_ptr<engine::Font> font;
  // The fallback goes one step deep at most: English shares the game's face, so it never enters
  // this branch.
  if (!UsesGameFont(code) && !(font = FontAt(LanguageRegistry::FontOf(code)))) {
    // Its words without its letters would be boxes: English until its font opens.
    Apply(EnglishLanguage, refresh);
    return;
  }
  currentLanguage = LanguageRegistry::IndexOf(code);
  engine::Font::SetDefault(font);
  // Sent last, so that texts answering it find the new index and font already set.
  if (refresh) RefreshAllTexts();
}

bool LanguageManager::FilesHere(const std::string& code) {
  for (const std::string& path : LanguageRegistry::FilesOf(code))
    if (!AssetStore::Exists(path)) return false;
  return true;
}

bool LanguageManager::AskForFiles(const std::string& code) {
  bool coming = false;
  // No early exit: each missing file is asked for, even after one Fetch has returned true.
  for (const std::string& path : LanguageRegistry::FilesOf(code))
    if (!AssetStore::Exists(path) && AssetStore::Fetch(path)) coming = true;
  return coming;
}

void LanguageManager::RefreshAllTexts() {
  // Plain texts first, then rich ones; a rich text is also a plain text, so keep them apart.
  std::vector<engine::Ref<SceneObject>> plain, rich;
  // All owners are gathered before the first broadcast, and each is tested again at its turn,
  // since a handler may change the scene.
  for (engine::UIText* t : SceneManager::Get().FindAll<engine::UIText>(false))
    (dynamic_cast<engine::UIRichText*>(t) ? rich : plain).emplace_back(t->Owner());
  for (auto* group : {&plain, &rich})
    for (auto& o : *group)
      if (o) o->Broadcast("RefreshLanguage");
}

std::shared_ptr<engine::Font> LanguageManager::KeptFont(const std::string& path, std::string& error) {
  static auto* open = new std::map<std::string, std::shared_ptr<engine::Font>>();
  std::shared_ptr<engine::Font>& kept = (*open)[AssetStore::FilePath(path)];
  // A failed load leaves the entry null, so the next call tries again, unlike CatalogueOf, which
  // remembers a failure.
  if (!kept) kept = engine::Font::Load(path, error);
  return kept;
}

std::string LanguageManager::TextIn(const std::string& code, const std::string& chinese, const std::string& english) {
  if (code == ChineseLanguage) return chinese;
  std::string catalogue = LanguageRegistry::CataloguePath(code);
  // Equal or empty words return before the lookup, so a number such as "5" is never logged as
  // untranslated.
  if (catalogue.empty() || chinese == english || english.empty()) return english;
  const engine::TextCatalogue* texts = CatalogueOf(catalogue);
  if (!texts) return english;
  if (std::optional<std::string> text = texts->Translate(english)) return *text;
  static auto* told = new std::set<std::string>();
  // The key joins code and words, so the same missing text is reported once for each language.
  if (told->insert(code + '\n' + english).second)
    engine::Log::Warning("LanguageManager has no " + code + " text for \"" + english + "\"; it is shown in English");
  return english;
}

}  // namespace game
