/*
 * Turns JSON text into trees of scene objects, or refuses it with error lines. A public build call
 * clears the error list, parses the text and hands the document to a Builder. The Builder first
 * creates objects and components and queues their field values, then applies that queue in Finish
 * once the roots are in place. A placed template gets a nested Builder of its own, whose finished
 * tree joins the outer one before any override is queued. Nested builders share the error list, so
 * it must be cleared at the public entry and not further in.
 */
#include "engine/assets/SceneReader.h"

#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/core/FieldContext.h"
#include "engine/core/JsonScan.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {
using Json = nlohmann::json;

// Error lines of the current or last build. PlaceTemplate compares its size before and after a
// nested build, so a nested build must add to it and never clear it. ReadBuildList leaves it alone
// and reports through its own `error`.
std::vector<std::string> lastErrors;

// Parsed template documents by path, so that placing a template many times reads its file once.
// The objects are still built afresh for each placement.
std::map<std::string, std::shared_ptr<Json>>& TemplateCache() {
  static std::map<std::string, std::shared_ptr<Json>> cache;
  return cache;
}

/// What a renamed scene-file key is called now; empty for a key that was never renamed. A file
/// that still uses an old key is refused, and its error line says what to write instead.
std::string NowCalled(const std::string& key) {
  // An object that uses a key listed here is refused even if ReadObject would otherwise accept the
  // key, so a name still in use on objects must not be added. For component fields the table only
  // adds a hint, because FindField is asked first.
  static const std::map<std::string, std::string> renamed = {
      {"anchorMax", "anchorHigh"},
      {"anchorMin", "anchorLow"},
      {"anchoredPosition", "offset"},
      {"controlSize", "stretchChildren"},
      {"fillRect", "fill"},
      {"isTrigger", "sensor"},
      {"orthographicSize", "halfHeight"},
      {"preserveAspect", "keepAspect"},
      {"prefab", "template"},
      {"sizeDelta", "extraSize"},
      {"sortingOrder", "drawOrder"},
      {"targetGraphic", "tintTarget"},
  };
  auto it = renamed.find(key);
  return it == renamed.end() ? "" : it->second;
}

/// "unknown key 'k'", with the key's new name when it is an old one.
std::string Unknown(const std::string& what, const std::string& key) {
  // For example, key "prefab" gives "unknown key 'prefab' (renamed: now 'template')", while a key
  // that was never renamed gets no bracket.
  std::string now = NowCalled(key);
  return "unknown " + what + " '" + key + "'" + (now.empty() ? "" : " (renamed: now '" + now + "')");
}

bool ParseText(const std::string& path, const std::string& text, Json& out, std::string& error) {
  // The parser would stop at a NUL byte and take the text before it for the whole file.
  JsonScan::Fault fault = JsonScan::Check(text, std::numeric_limits<int>::max(), true);
  // This check comes before the parse, so the faults it finds are reported with a line number. The
  // parser's own message is used for text that passed it.
  if (!fault.what.empty()) {
    error = path + ":" + std::to_string(fault.line) + ": " + fault.what;
    return false;
  }
  try {
    // The third argument keeps exceptions on. With it off, bad input would come back as a
    // discarded value and the catch below would never run.
    out = Json::parse(text, nullptr, true, /*ignore_comments=*/true);
  } catch (const Json::exception& e) {
    // parse_error, and out_of_range for a number too large for a double (1e400).
    error = path + ": not valid JSON: " + e.what();
    return false;
  }
  return true;
}

// On failure `error` already starts with the path, so callers log it as it stands.
bool ParseFile(const std::string& path, Json& out, std::string& error) {
  std::string text, reason;
  if (!AssetStore::ReadText(path, SceneReader::MaxFileBytes, text, reason)) {
    error = path + ": cannot be read: " + reason;
    return false;
  }
  return ParseText(path, text, out, error);
}

/// Builds the objects of one file. Field values wait until the whole tree exists, so that
/// references may point forward.
class Builder : public FieldContext {
 public:
  /// `depth`: how deep templates nest here.
  Builder(std::string file, int depth) : _file(std::move(file)), _depth(depth) {}

  /// `level`: how deep the object nests in the whole tree (a root is 1).
  std::unique_ptr<SceneObject> ReadObject(const SceneValue& v, const std::string& parentPath, int level) {
    if (!v.IsObject()) {
      Error(parentPath, "an object must be a JSON object");
      return nullptr;
    }
    // The name is settled before anything is checked, so that the error lines below can give an
    // object path. A name of the wrong type falls back to the default here and is reported further
    // down.
    std::string name = v.Has("name") && v.Get("name").IsString() ? v.Get("name").AsString() : "SceneObject";
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    // Reading, building, laying out and destroying the tree all recurse once per level.
    if (level > SceneReader::MaxObjectDepth) {
      if (!_tooDeep) Error(path, "objects nest deeper than " + std::to_string(SceneReader::MaxObjectDepth) + " levels");
      _tooDeep = true;  // one line is enough; the file is refused
      return nullptr;
    }
    // An old key refuses the object at once: the rest of it (an old template's overrides) would
    // only repeat the fault.
    for (const std::string& key : v.Keys())
      if (!NowCalled(key).empty()) {
        Error(path, Unknown("key", key));
        return nullptr;
      }
    // The object itself comes out of the template file here, so this branch must be taken before
    // an empty one is created.
    if (v.Has("template")) return PlaceTemplate(v, parentPath, level);
    auto object = std::make_unique<SceneObject>(name);
    // Unknown keys are reported without stopping, so one build lists as many faults as it can.
    for (const std::string& key : v.Keys()) {
      if (key == "name" || key == "active" || key == "transform" || key == "rect" || key == "components" ||
          key == "children")
        continue;
      Error(path, Unknown("key", key));
    }
    if (v.Has("name") && !v.Get("name").IsString()) Error(path, "'name' must be a text");
    // Nothing past this point returns nullptr. An object with queued fields is therefore kept, and
    // the component pointers in the queue stay valid until Finish.
    ReadCommon(*object, v, path);
    SceneValue components = v.Get("components");
    // A missing list reads as null and is accepted, while a value of another kind is a fault.
    if (!components.IsNull() && !components.IsArray()) Error(path, "'components' must be a list");
    for (size_t i = 0; i < components.Size(); ++i) Add(*object, components.At(i), path);
    SceneValue children = v.Get("children");
    if (!children.IsNull() && !children.IsArray()) Error(path, "'children' must be a list");
    // The level grows by one for each step down. With a limit of 64, a root at level 1 may have
    // descendants down to level 64, and an object at level 65 is refused. Once that has happened,
    // `_tooDeep` also ends the loops over the remaining siblings.
    for (size_t i = 0; i < children.Size() && !_tooDeep; ++i)
      if (auto child = ReadObject(children.At(i), path, level + 1)) Adopt(*object, std::move(child));
    return object;
  }

  /// Applies every waiting field value; false when any fault was found in this file.
  bool Finish() {
    // Values are applied in the order they were queued, so of two values for one field the later
    // one stays. The loop also runs when the build has already failed, so that faults in field
    // values are reported too.
    for (auto& p : _pending) {
      // A field's reader gets this Builder as its context and may call Fail or MissingAsset, which
      // know the place of the fault from these two members alone.
      _currentObject = p.objectPath;
      _currentField = p.typeName + "." + p.field->name;
      if (!p.field->read(*p.component, p.value, *this))
        Error(p.objectPath, "field '" + p.field->name + "' of " + p.typeName + ": expected " + p.field->expected +
                                ", got " + p.value.Describe());
    }
    _pending.clear();
    // This covers faults found while the tree was read as well as those from the loop above.
    return !_failed;
  }

  // Not const, because the callers move the finished trees out once Finish has succeeded.
  std::vector<std::unique_ptr<SceneObject>>& Roots() { return _roots; }
  void AddRoot(std::unique_ptr<SceneObject> o) { _roots.push_back(std::move(o)); }

  // Finds an object by its path from a root. "Canvas/Panel/Button" is split at the first slash:
  // "Canvas" picks the root, and "Panel/Button" is looked up below it. The first root with that
  // name decides the result. The roots must have been added before Finish runs, or references to
  // them would not resolve.
  SceneObject* ResolveObject(const std::string& path) override {
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (auto& root : _roots)
      if (root->Name() == first)
        return slash == std::string::npos ? root.get() : root->FindPath(path.substr(slash + 1));
    return nullptr;
  }
  void Fail(const std::string& message) override { Error(_currentObject, _currentField + ": " + message); }
  // Only logs. `_failed` is not set and no line goes to `lastErrors`, so a missing asset does not
  // refuse the build.
  void MissingAsset(const std::string& asset, const std::string& reason) override {
    Log::Error("Missing asset " + asset + " for " + _currentObject + " (" + _currentField + ") in " + _file +
               (reason.empty() ? "" : ": " + reason));
  }
  bool Failed() const { return _failed; }

 private:
  // A field value that waits for Finish. The component is owned by its object, and `value` is a
  // view made from the parsed document, so both the tree and the document must live until Finish
  // has run. The two texts are there for error lines.
  struct Pending {
    Component* component;
    const FieldInfo* field;
    SceneValue value;
    std::string objectPath;
    std::string typeName;
  };

  // Any line reported here makes Finish return false, which refuses the whole file. A line looks
  // like "a.scene: Canvas/Panel: unknown key 'x'", with "(file)" in place of an empty object path.
  void Error(const std::string& objectPath, const std::string& what) {
    _failed = true;
    std::string line = _file + ": " + (objectPath.empty() ? "(file)" : objectPath) + ": " + what;
    lastErrors.push_back(line);
    Log::Error("Scene error: " + line);
  }

  static void Adopt(SceneObject& parent, std::unique_ptr<SceneObject> child) { parent.AddChild(std::move(child)); }

  // Sets the transform at once instead of queueing it, since it holds plain numbers and no
  // references to other objects. A missing transform leaves the current one as it is, which lets a
  // placed template keep its own.
  void ReadTransform(SceneObject& o, const SceneValue& t, const std::string& path) {
    if (t.IsNull()) return;
    if (!t.IsObject()) {
      Error(path, "'transform' must be an object");
      return;
    }
    Transform& tr = o.GetTransform();
    for (const std::string& key : t.Keys()) {
      SceneValue v = t.Get(key);
      Vec3 vec;
      // Tested first, so that an unfit value is reported with its own reason and never reaches a
      // codec or the casts to float.
      if (std::string unfit = v.Unfit(SceneReader::MaxValueDepth); !unfit.empty()) {
        Error(path, "transform '" + key + "': " + unfit);
      } else if (key == "position" && FieldCodec<Vec3>::Read(v, vec, *this)) {
        // A key that is absent is not touched, so an override of the position alone keeps the
        // rotation and scale.
        tr.SetLocalPosition(vec);
      } else if (key == "rotation" && v.IsNumber()) {
        // A single number turns the object about the Z axis, the short form for 2D. Three angles
        // go through FromEuler instead.
        tr.SetLocalRotation(RotationZ(static_cast<float>(v.AsNumber())));
      } else if (key == "rotation" && FieldCodec<Vec3>::Read(v, vec, *this)) {
        tr.SetLocalRotation(FromEuler(vec));
      } else if (key == "scale" && v.IsNumber()) {
        // A single number scales all the axes alike, so 2 gives (2, 2, 2).
        tr.SetLocalScale(Vec3(static_cast<float>(v.AsNumber())));
      } else if (key == "scale" && FieldCodec<Vec3>::Read(v, vec, *this)) {
        // A scale of two numbers leaves the depth unscaled: [2, 3] becomes (2, 3, 1).
        if (v.Size() == 2) vec.z = 1;
        tr.SetLocalScale(vec);
      } else {
        // Reached both by an unknown key and by a known key whose value has the wrong form.
        Error(path, "transform '" + key + "': expected position [x, y, z], rotation (degrees) or scale");
      }
    }
  }

  // Reads the keys that a plain object, a placed template and an override have in common. Each is
  // optional, and one that is missing changes nothing.
  void ReadCommon(SceneObject& o, const SceneValue& v, const std::string& path) {
    if (v.Has("active")) {
      if (v.Get("active").IsBool())
        o.SetShown(v.Get("active").AsBool());
      else
        Error(path, "'active' must be true or false");
    }
    ReadTransform(o, v.Get("transform"), path);
    // "rect" is a short form for the fields of a UIRect component. An object out of a template may
    // have one already, and then its fields are changed in place; otherwise a new component is
    // attached.
    if (v.Has("rect")) {
      SceneValue rect = v.Get("rect");
      Component* existing = nullptr;
      const TypeInfo* rectType = TypeRegistry::Get().Find("UIRect");
      if (rectType)
        for (int i = 0; i < o.ComponentCount(); ++i)
          if (o.ComponentAt(i)->Type() == rectType) existing = o.ComponentAt(i);
      if (existing)
        QueueFields(*existing, rect, path);
      else
        Add(o, rect, path, "UIRect");
    }
  }

  // Checks the keys against the component's type now but leaves the values for Finish. A bad key
  // is reported and skipped, and the others are still queued.
  void QueueFields(Component& c, const SceneValue& v, const std::string& path) {
    const TypeInfo* type = c.Type();
    for (const std::string& key : v.Keys()) {
      // Add has already used "type" to choose the component, so it is not a field.
      if (key == "type") continue;
      // Applied at once, since it is a switch on the component itself and not one of the type's
      // registered fields.
      if (key == "enabled") {
        if (v.Get(key).IsBool())
          c.SetEnabled(v.Get(key).AsBool());
        else
          Error(path, type->Name() + ".enabled must be true or false");
        continue;
      }
      const FieldInfo* field = type->FindField(key);
      if (!field) {
        Error(path, Unknown("field", key) + " of " + type->Name());
        continue;
      }
      if (std::string unfit = v.Get(key).Unfit(SceneReader::MaxValueDepth); !unfit.empty()) {
        Error(path, "field '" + key + "' of " + type->Name() + ": " + unfit);
        continue;
      }
      _pending.push_back({&c, field, v.Get(key), path, type->Name()});
    }
  }

  // Creates a component and queues its fields. With `forcedType` the value needs no "type" of its
  // own, which is how "rect" gets its UIRect.
  void Add(SceneObject& o, const SceneValue& v, const std::string& path, const std::string& forcedType = "") {
    if (!v.IsObject()) {
      Error(path, "a component must be a JSON object");
      return;
    }
    std::string typeName = forcedType;
    if (typeName.empty()) {
      if (!v.Get("type").IsString()) {
        Error(path, "a component needs a \"type\"");
        return;
      }
      typeName = v.Get("type").AsString();
    }
    auto component = TypeRegistry::Get().Create(typeName);
    if (!component) {
      Error(path, "unknown component type '" + typeName + "'");
      return;
    }
    // `raw` stays usable after the move, because the object takes over the component without
    // moving it in memory.
    Component* raw = o.Attach(std::move(component));
    QueueFields(*raw, v, path);
  }

  // Builds the template as a separate tree, then applies what this placement changes. The
  // template's own Finish has run by the time its tree is returned, so values queued here are
  // applied later and win over the template's.
  std::unique_ptr<SceneObject> PlaceTemplate(const SceneValue& v, const std::string& parentPath, int level) {
    std::string templatePath = v.Get("template").AsString();
    std::string name = v.Has("name") && v.Get("name").IsString() ? v.Get("name").AsString() : "";
    // The path for faults found before the template's root exists. Without a name, a placement at
    // the top of the file is called by its template path.
    std::string here = parentPath.empty() ? (name.empty() ? templatePath : name) : parentPath + "/" + name;
    if (!v.Get("template").IsString() || templatePath.empty()) {
      Error(here, "'template' must be the path of a template file");
      return nullptr;
    }
    // A scene or template built directly has depth 0, and each template placed inside adds one. A
    // builder at depth 9 may place no more, which ends the recursion of a template that contains
    // itself.
    if (_depth > 8) {
      Error(here, "templates nest too deep (a template that contains itself?)");
      return nullptr;
    }
    // If the list has grown from 2 lines to 3 during the nested build, the fault is already told
    // and this builder only marks itself failed. If it is still at 2, a line is added here that
    // names the placement.
    size_t reported = lastErrors.size();
    std::string unreadable;
    // The level is passed on without adding one, because the template's root takes the place of
    // the placed object. Placed at level 5, the root is at 5 and its children are at 6.
    auto object = BuildTemplateTree(templatePath, _depth + 1, level, &unreadable);
    if (!object) {
      // A fault inside the template already has its line (file, object, field); one is enough.
      if (lastErrors.size() > reported)
        _failed = true;
      else
        Error(here,
              "template '" + templatePath + "' could not be built" + (unreadable.empty() ? "" : ": " + unreadable));
      return nullptr;
    }
    // References inside the template were resolved before this rename, so they were looked up
    // under the root's old name.
    if (!name.empty()) object->SetName(name);
    // Worked out again, because without a name of its own the placement keeps that of the
    // template's root.
    std::string path = parentPath.empty() ? object->Name() : parentPath + "/" + object->Name();
    for (const std::string& key : v.Keys()) {
      if (key == "template" || key == "name" || key == "active" || key == "transform" || key == "rect" ||
          key == "overrides" || key == "children")
        continue;
      Error(path, Unknown("key", key) + " on a placed template");
    }
    ReadCommon(*object, v, path);
    SceneValue overrides = v.Get("overrides");
    for (const std::string& target : overrides.Keys()) {
      // An empty target means the template's root, and other targets are paths below it.
      SceneObject* o = target.empty() ? object.get() : object->FindPath(target);
      std::string opath = target.empty() ? path : path + "/" + target;
      if (!o) {
        Error(path, "override target '" + target + "' is not in template " + templatePath);
        continue;
      }
      SceneValue ov = overrides.Get(target);
      ReadCommon(*o, ov, opath);
      if (ov.Has("name") && ov.Get("name").IsString()) o->SetName(ov.Get("name").AsString());
      SceneValue comps = ov.Get("components");
      // Here "components" maps type names to fields, unlike the list in a plain object, because it
      // changes components that exist. New ones go into the list under "add".
      for (const std::string& typeName : comps.Keys()) {
        const TypeInfo* type = TypeRegistry::Get().Find(typeName);
        Component* found = nullptr;
        // With an unknown type name the loop does not run, so it ends in the same error as a type
        // the object lacks. With several components of the type, the first is changed.
        for (int i = 0; type && i < o->ComponentCount(); ++i)
          if (o->ComponentAt(i)->Type() == type) {
            found = o->ComponentAt(i);
            break;
          }
        if (!found) {
          Error(opath, "override of '" + typeName + "': the object has no such component");
          continue;
        }
        QueueFields(*found, comps.Get(typeName), opath);
      }
      SceneValue add = ov.Get("add");
      for (size_t i = 0; i < add.Size(); ++i) Add(*o, add.At(i), opath);
      for (const std::string& key : ov.Keys())
        if (key != "active" && key != "transform" && key != "rect" && key != "components" && key != "add" &&
            key != "name")
          Error(opath, Unknown("key", key) + " in an override");
    }
    // These children are added beside those that came with the template.
    SceneValue children = v.Get("children");
    if (!children.IsNull() && !children.IsArray()) Error(path, "'children' must be a list");
    for (size_t i = 0; i < children.Size() && !_tooDeep; ++i)
      if (auto child = ReadObject(children.At(i), path, level + 1)) Adopt(*object, std::move(child));
    return object;
  }

 public:
  /// With `unreadable` a file that cannot be read or parsed is told there, not logged, so that
  /// the instance that names it reports it in its own line.
  /// `level`: how deep the template's root nests in the tree it joins (1 alone).
  static std::unique_ptr<SceneObject> BuildTemplateTree(const std::string& templatePath, int depth, int level,
                                                        std::string* unreadable = nullptr) {
    auto& cache = TemplateCache();
    // Holding a share of the document keeps it alive for the whole build, whatever happens to the
    // cache entry.
    std::shared_ptr<Json> doc;
    if (auto it = cache.find(templatePath); it != cache.end()) {
      doc = it->second;
    } else {
      doc = std::make_shared<Json>();
      std::string error;
      if (!ParseFile(templatePath, *doc, error)) {
        if (unreadable) {
          *unreadable = error;
          return nullptr;
        }
        lastErrors.push_back(error);
        Log::Error("Scene error: " + error);
        return nullptr;
      }
      // Stored only after a successful parse, so a file that failed is read again the next time it
      // is named.
      cache[templatePath] = doc;
    }
    return BuildTemplateDocument(templatePath, *doc, depth, level);
  }

  static std::unique_ptr<SceneObject> BuildTemplateDocument(const std::string& templatePath, const Json& doc, int depth,
                                                            int level) {
    // With a builder of its own, references in the template are resolved from the template's root
    // and cannot reach into the scene around it.
    Builder builder(templatePath, depth);
    auto root = builder.ReadObject(SceneValue(&doc), "", level);
    if (!root) return nullptr;
    // Must come before Finish, since ResolveObject searches the added roots.
    builder.AddRoot(std::move(root));
    if (!builder.Finish()) return nullptr;
    return std::move(builder.Roots().front());
  }

 private:
  std::string _file;
  // Counts nested templates, not objects; the nesting of objects is passed along as `level`.
  int _depth;
  bool _failed = false;
  bool _tooDeep = false;
  std::vector<Pending> _pending;
  std::vector<std::unique_ptr<SceneObject>> _roots;
  std::string _currentObject;
  std::string _currentField;
};

}  // namespace

bool SceneReader::ReadBuildList(const std::string& path, std::vector<std::string>& out, std::string& error) {
  Json doc;
  if (!ParseFile(path, doc, error)) return false;
  // The order matters: `contains` is false for anything but an object, and operator[] on a missing
  // key of this non-const document would insert it.
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
    error = path + ": expected {\"scenes\": [paths...]}";
    return false;
  }
  // Faults before this line leave `out` as it was. A bad entry further on leaves the paths read
  // before it in `out`, so callers must go by the result.
  out.clear();
  for (auto& s : doc["scenes"]) {
    if (!s.is_string()) {
      error = path + ": every scene path must be a text";
      return false;
    }
    out.push_back(s.get<std::string>());
  }
  return true;
}

namespace {

bool BuildSceneDocument(const std::string& path, const Json& doc, std::vector<std::unique_ptr<SceneObject>>& roots) {
  Builder builder(path, 0);
  SceneValue top(&doc);
  SceneValue objects = top.Get("objects");
  if (!top.IsObject() || !objects.IsArray()) {
    lastErrors.push_back(path + ": expected {\"objects\": [...]}");
    Log::Error("Scene error: " + lastErrors.back());
    return false;
  }
  // A refused root is skipped and the rest are still read, so that their faults are reported in
  // the same run.
  for (size_t i = 0; i < objects.Size(); ++i)
    if (auto o = builder.ReadObject(objects.At(i), "", 1)) builder.AddRoot(std::move(o));
  if (!builder.Finish()) return false;
  // Assigned only on success. A refused scene leaves the caller's `roots` untouched, and an
  // accepted one replaces what was in it.
  roots = std::move(builder.Roots());
  return true;
}

// Returns false so that a bool function can report and leave in one statement.
bool Refuse(const std::string& error) {
  lastErrors.push_back(error);
  Log::Error("Scene error: " + error);
  return false;
}

}  // namespace

bool SceneReader::BuildScene(const std::string& path, std::vector<std::unique_ptr<SceneObject>>& roots) {
  lastErrors.clear();
  Json doc;
  std::string error;
  if (!ParseFile(path, doc, error)) return Refuse(error);
  return BuildSceneDocument(path, doc, roots);
}

bool SceneReader::BuildSceneText(const std::string& name, const std::string& text,
                                 std::vector<std::unique_ptr<SceneObject>>& roots) {
  lastErrors.clear();
  Json doc;
  std::string error;
  // Text handed in directly does not pass through ReadText, so the size limit is applied here.
  if (text.size() > static_cast<size_t>(MaxFileBytes))
    return Refuse(name + ": larger than the limit of " + std::to_string(MaxFileBytes) + " bytes");
  if (!ParseText(name, text, doc, error)) return Refuse(error);
  return BuildSceneDocument(name, doc, roots);
}

std::unique_ptr<SceneObject> SceneReader::BuildTemplate(const std::string& path) {
  lastErrors.clear();
  // Without `unreadable`, a file that cannot be read or parsed is logged by BuildTemplateTree
  // itself, as there is no placement to report it.
  return Builder::BuildTemplateTree(path, 0, 1);
}

std::unique_ptr<SceneObject> SceneReader::BuildTemplateText(const std::string& name, const std::string& text) {
  lastErrors.clear();
  Json doc;
  std::string error;
  if (text.size() > static_cast<size_t>(MaxFileBytes)) {
    Refuse(name + ": larger than the limit of " + std::to_string(MaxFileBytes) + " bytes");
    return nullptr;
  }
  if (!ParseText(name, text, doc, error)) {
    Refuse(error);
    return nullptr;
  }
  return Builder::BuildTemplateDocument(name, doc, 0, 1);
}

// Needed before a changed template file is seen, since a cached path is not read again.
void SceneReader::ClearCache() { TemplateCache().clear(); }
const std::vector<std::string>& SceneReader::LastErrors() { return lastErrors; }

}  // namespace engine
