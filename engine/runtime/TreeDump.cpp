/*
 * Turns the live object tree into JSON text. Build walks the roots of the loaded scenes, then
 * those of the persistent scene, and DumpObject recurses into the children below each root. For
 * each object, ReportOf lets the components fill one shared report, from which DumpObject writes
 * the rect, sprite and text keys it finds set.
 */
#include "engine/runtime/TreeDump.h"

#include <nlohmann/json.hpp>

#include "engine/core/OutputFile.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {
using Json = nlohmann::ordered_json;

Json DumpObject(const SceneObject& o) {
  Json j;
  j["name"] = o.Name();
  j["path"] = o.Path();
  j["active"] = o.IsShown();
  j["activeInHierarchy"] = o.IsShownInTree();
  Json components = Json::array();
  for (int i = 0; i < o.ComponentCount(); ++i) {
    Component* c = o.ComponentAt(i);
    if (c->IsDestroyRequested()) continue;
    components.push_back({{"type", c->TypeName()}, {"enabled", c->Enabled()}});
  }
  j["components"] = components;
  ObjectReport report = TreeDump::ReportOf(o);
  if (report.rect) j["rect"] = {report.rect->x, report.rect->y, report.rect->width, report.rect->height};
  j["angle"] = o.GetTransform().AngleZ();
  if (!report.sprite.empty()) j["sprite"] = report.sprite;
  // A reported text is written even when empty, while an empty sprite name counts as none.
  if (report.text) j["text"] = *report.text;
  Json children = Json::array();
  for (int i = 0; i < o.ChildCount(); ++i) children.push_back(DumpObject(*o.Child(i)));
  j["children"] = children;
  return j;
}
}  // namespace

ObjectReport TreeDump::ReportOf(const SceneObject& object) {
  ObjectReport report;
  for (int i = 0; i < object.ComponentCount(); ++i) {
    Component* c = object.ComponentAt(i);
    if (!c->IsDestroyRequested()) c->Report(report);
  }
  const Camera* camera = Camera::Main();
  // A rect reported by a component wins over the projected box; with no box or no main camera the
  // rect stays unset.
  if (report.rect || !report.worldBox || !camera) return report;
  Vec3 lo = camera->WorldToScreen(report.worldBox->min), hi = camera->WorldToScreen(report.worldBox->max);
  // Projection can swap the corners on an axis, so they are sorted to keep the size from going
  // negative: (100, 300) and (180, 220) give x 100, y 220, width 80, height 80.
  Vec2 a = glm::min(Vec2(lo), Vec2(hi)), z = glm::max(Vec2(lo), Vec2(hi));
  report.rect = Rect{a.x, a.y, z.x - a.x, z.y - a.y};
  return report;
}

std::string TreeDump::Build() {
  SceneManager& sm = SceneManager::Get();
  Json doc;
  doc["frame"] = Time::FrameCount();
  Json scenes = Json::array();
  for (int i = 0; i < sm.LoadedSceneCount(); ++i) {
    Scene* s = sm.LoadedScene(i);
    Json js;
    js["name"] = s->Name();
    js["path"] = s->Path();
    js["active"] = sm.CurrentScene() == s;
    Json objects = Json::array();
    for (SceneObject* root : s->Roots()) objects.push_back(DumpObject(*root));
    js["objects"] = objects;
    scenes.push_back(js);
  }
  doc["scenes"] = scenes;
  Json persistent = Json::array();
  for (SceneObject* root : sm.PersistentScene().Roots()) persistent.push_back(DumpObject(*root));
  doc["persistent"] = persistent;
  // Invalid UTF-8 in a name or text becomes U+FFFD; the default strict handler would throw.
  return doc.dump(1, ' ', false, Json::error_handler_t::replace);
}

bool TreeDump::Write(const std::string& path, std::string& error) {
  return OutputFile::WriteWhole(path, Build(), error);
}

}  // namespace engine
