/*
 * Checks how engine::SceneReader builds object trees from scene and template files, and how it
 * refuses bad ones. The fixture registers a component with one field of each kind under test, then
 * points the asset root at the stored test data or at a temporary folder filled by the test. Good
 * files are compared with the expected tree; a table of bad ones must each give no roots and a
 * single error line naming the place. The type registry, asset root, log and reader cache are
 * shared by the tests in a process, so the fixture clears the cache and restores the root around
 * each test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneReader.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "support/TempAssetRoot.h"
#include "support/TestApp.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::Ref;
using engine::SceneObject;

// An asset that exists when its file does.
struct TestAsset {
  std::string path;
  // Tells the substitute made by Placeholder from an asset whose file was found.
  bool placeholder = false;
  // Only the presence of the file counts and its bytes are not looked at, so a test may write any
  // text under a picture's name. On failure the reason goes to error and the result is null.
  static std::shared_ptr<TestAsset> Load(const std::string& path, std::string& error) {
    if (!engine::AssetStore::Exists(path)) {
      error = "no such file";
      return nullptr;
    }
    return std::make_shared<TestAsset>(TestAsset{path, false});
  }
  static std::shared_ptr<TestAsset> Placeholder() { return std::make_shared<TestAsset>(TestAsset{"", true}); }
};

}  // namespace

// Read by path, as the engine's own asset types are.
template <>
struct engine::FieldCodec<std::shared_ptr<TestAsset>> : engine::AssetFieldCodec<TestAsset> {};

namespace {

// The component the fixture files use.
class TestThing : public engine::Component {
 public:
  // The starting 0 matters: a test reads it to show that a template instance without an override
  // kept its own value.
  int count = 0;
  std::string label;
  // Written in a file as a path of object names, such as "Pair/Half".
  Ref<SceneObject> target;
  // Also written as the path of an object, but the target is the TestThing on it; an object
  // without one makes the reference fail.
  Ref<TestThing> partner;
  // Goes through the FieldCodec specialisation above, so the file holds a path and the field
  // receives a loaded asset or a placeholder.
  std::shared_ptr<TestAsset> icon;
  std::vector<int> numbers;

  // The names given here are the keys a file may use for this component. A key that is not listed,
  // such as "colour", gets the scene refused.
  static void Describe(engine::TypeInfo& type) {
    type.Field("count", &TestThing::count)
        .Field("label", &TestThing::label)
        .Field("target", &TestThing::target)
        .Field("partner", &TestThing::partner)
        .Field("icon", &TestThing::icon)
        .Field("numbers", &TestThing::numbers);
  }
};

// Keeps the child order, so comparing the result checks the order as well as the names. Only
// direct children are listed.
std::vector<std::string> ChildNames(const SceneObject* o) {
  std::vector<std::string> names;
  for (int i = 0; i < o->ChildCount(); ++i) names.push_back(o->Child(i)->Name());
  return names;
}

// The vector keeps ownership, so the pointer is good only while roots holds the object. Gives null
// when no root has the name.
SceneObject* FindRoot(std::vector<std::unique_ptr<SceneObject>>& roots, const std::string& name) {
  for (auto& r : roots)
    if (r->Name() == name) return r.get();
  return nullptr;
}

// Has the same short name as the class under test, so the tests must write engine::SceneReader in
// full to reach the reader.
class SceneReader : public ::testing::Test {
 protected:
  void SetUp() override {
    // The registry outlives a single test, so the type is registered by the first one that runs
    // and found by the rest.
    if (!engine::TypeRegistry::Get().Find("TestThing"))
      engine::TypeRegistry::Get().Register<TestThing>("TestThing", &TestThing::Describe);
    // A Log::Capture still receives the lines while the log is quiet; the error counts below rely
    // on that.
    engine::Log::SetQuiet(true);
    _oldRoot = engine::AssetStore::Root();
    // Tests reuse virtual paths with different text, for example Part.template in several table
    // cases, so a file cached by an earlier test would give the wrong tree or the wrong error.
    engine::SceneReader::ClearCache();
  }
  void TearDown() override {
    // The temporary root goes first, so that the old root is the last one set, whatever the
    // destructor does to it.
    _temp.reset();
    engine::AssetStore::SetRoot(_oldRoot);
    engine::SceneReader::ClearCache();
  }
  /// A fresh asset root in a temporary folder.
  void UseTempRoot() { _temp = std::make_unique<test::TempAssetRoot>(); }
  const std::string& Root() const { return _temp->Folder(); }
  // Needs UseTempRoot first, as _temp is null until then; the same holds for Root.
  void Write(const std::string& virtualPath, const std::string& text) { _temp->Write(virtualPath, text); }

 private:
  std::string _oldRoot;
  // Stays null in a test that reads the stored test data.
  std::unique_ptr<test::TempAssetRoot> _temp;
};

TEST_F(SceneReader, APlacedTemplateWithOverridesBuildsTheExpectedTree) {
  // The numbers and names expected below come from the files in this folder and must change
  // together with them.
  engine::AssetStore::SetRoot(RIDDLEBOX_TEST_DATA);
  engine::Log::Capture capture;
  std::vector<std::unique_ptr<SceneObject>> roots;
  ASSERT_TRUE(engine::SceneReader::BuildScene("Assets/Scenes/Reader/Room.scene", roots));
  // A good scene must log nothing at any level, not just no errors.
  EXPECT_TRUE(capture.Lines().empty());

  ASSERT_EQ(roots.size(), 2u);
  // Looked up by name, so this test does not fix the order of the roots.
  SceneObject* room = FindRoot(roots, "Room");
  SceneObject* shelf = FindRoot(roots, "Shelf");
  ASSERT_NE(room, nullptr);
  ASSERT_NE(shelf, nullptr);
  // Also guards the next line: with this list confirmed, FindChild has a DeskLamp to find.
  ASSERT_EQ(ChildNames(room), std::vector<std::string>{"DeskLamp"});
  SceneObject* lamp = room->FindChild("DeskLamp");
  // The template's children first, then the instance's own.
  EXPECT_EQ(ChildNames(lamp), (std::vector<std::string>{"Bulb", "Switch", "Shade"}));
  SceneObject* bulb = lamp->FindChild("Bulb");
  SceneObject* lampSwitch = lamp->FindChild("Switch");
  SceneObject* book = shelf->FindChild("Book");
  ASSERT_NE(book, nullptr);

  // The instance's transform replaces the template's.
  EXPECT_FLOAT_EQ(lamp->GetTransform().LocalPosition().x, 5);
  EXPECT_FLOAT_EQ(lamp->GetTransform().LocalPosition().y, 6);
  EXPECT_NEAR(lamp->GetTransform().LocalAngleZ(), 90, 1e-3f);

  auto* lampThing = lamp->Get<TestThing>();
  ASSERT_NE(lampThing, nullptr);
  EXPECT_EQ(lampThing->label, "desk lamp") << "overridden";
  // Overrides work field by field: label was replaced while count, in the same component, kept its
  // template value.
  EXPECT_EQ(lampThing->count, 1) << "kept from the template";
  EXPECT_EQ(lampThing->target.Get(), bulb) << "a reference inside the template points into the instance";
  EXPECT_EQ(lampThing->partner.Get(), bulb->Get<TestThing>());

  auto* bulbThing = bulb->Get<TestThing>();
  EXPECT_EQ(bulbThing->count, 7);
  EXPECT_EQ(bulbThing->label, "bulb");
  EXPECT_EQ(bulbThing->target.Get(), room) << "an override may point out of the instance";

  EXPECT_TRUE(lampSwitch->IsShown()) << "overridden from inactive";
  // The count shows that the override gave Switch a component of its own and did not add it twice.
  ASSERT_EQ(lampSwitch->ComponentCount(), 1);
  EXPECT_EQ(lampSwitch->Get<TestThing>()->label, "added");
  EXPECT_EQ(lamp->FindChild("Shade")->Get<TestThing>()->label, "shade");

  // References by path: forward to a later root, and into the template instance.
  auto* roomThing = room->Get<TestThing>();
  // Book sits under the other root, so paths can be resolved only once the objects of both roots
  // exist.
  EXPECT_EQ(roomThing->target.Get(), book);
  EXPECT_EQ(roomThing->partner.Get(), bulbThing);
  EXPECT_EQ(book->Get<TestThing>()->count, 3);
}

TEST_F(SceneReader, TwoInstancesOfOneTemplateAreSeparateObjects) {
  UseTempRoot();
  // The target path starts with Pair, the template's own root name, though neither instance keeps
  // that name in the scene. It must still lead to the Half inside each instance.
  Write(
      "Assets/Templates/Pair.template",
      R"({"name": "Pair", "components": [{"type": "TestThing", "target": "Pair/Half"}], "children": [{"name": "Half"}]})");
  Write("Assets/Scenes/Two.scene", R"({"objects": [
    {"template": "Assets/Templates/Pair.template", "name": "Left"},
    {"template": "Assets/Templates/Pair.template", "name": "Right", "overrides": {"": {"components": {"TestThing": {"count": 9}}}}}
  ]})");
  std::vector<std::unique_ptr<SceneObject>> roots;
  ASSERT_TRUE(engine::SceneReader::BuildScene("Assets/Scenes/Two.scene", roots));
  ASSERT_EQ(roots.size(), 2u);
  auto* left = roots[0]->Get<TestThing>();
  auto* right = roots[1]->Get<TestThing>();
  EXPECT_EQ(left->target.Get(), roots[0]->FindChild("Half"));
  EXPECT_EQ(right->target.Get(), roots[1]->FindChild("Half"));
  // Had the override been written into the shared template, or the two shared one object, this
  // would read 9.
  EXPECT_EQ(left->count, 0) << "an override of one instance leaves the other alone";
  EXPECT_EQ(right->count, 9);
}

// One row of the table: the files to write and what the resulting error must say.
struct BadFile {
  const char* name;
  // A std::string so that a NUL byte inside the text reaches the file.
  std::string scene;                  // Assets/Scenes/Bad.scene
  // Null means that no template file is written.
  const char* part;                   // Assets/Templates/Part.template, when the case needs one
  std::vector<std::string> mentions;  // what the one error line names
};

// Test names show the case, not the bytes of the struct.
void PrintTo(const BadFile& c, std::ostream* out) { *out << c.name; }

// Adds only the parameter interface, because TestWithParam would bring in a second ::testing::Test
// base beside the one from the fixture.
class SceneReaderRefuses : public SceneReader, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SceneReaderRefuses, AMalformedFileWithExactlyOneErrorLine) {
  const BadFile& c = GetParam();
  UseTempRoot();
  Write("Assets/Scenes/Bad.scene", c.scene);
  if (c.part) Write("Assets/Templates/Part.template", c.part);
  // Started after the files are written, so it records only what the build logs.
  engine::Log::Capture capture;
  std::vector<std::unique_ptr<SceneObject>> roots;

  EXPECT_FALSE(engine::SceneReader::BuildScene("Assets/Scenes/Bad.scene", roots));

  // A refusal must not hand back the part of the tree built before the fault was met.
  EXPECT_TRUE(roots.empty());
  // The lambda runs only when the count is wrong, and then lists what was logged. This is an
  // ASSERT because the search below needs exactly one error to look at.
  ASSERT_EQ(capture.Count(LogLevel::Error), 1) << [&] {
    std::string all;
    for (auto& l : capture.Lines()) all += "\n  " + l.text;
    return all;
  }();
  std::string line;
  for (auto& l : capture.Lines())
    if (l.level == LogLevel::Error) line = l.text;
  for (const std::string& part : c.mentions)
    EXPECT_NE(line.find(part), std::string::npos) << "'" << part << "' in: " << line;
  // The reader's own list of errors must agree with the log.
  EXPECT_EQ(engine::SceneReader::LastErrors().size(), 1u);
}

// The %s is a mark for InBox and not a printf format. What replaces it becomes a component of Lid,
// which is why the expected messages name Box/Lid.
const char* const Box = R"({"objects": [{"name": "Box", "children": [{"name": "Lid", "components": [%s]}]}]})";

// A plain text replacement, so the component may be of any length, as the value with 100000 nested
// arrays needs. The 2 is the length of the mark.
std::string InBox(const std::string& component) {
  std::string s = Box;
  s.replace(s.find("%s"), 2, component);
  return s;
}

// The strings must outlive the test table.
const std::string UnknownType = InBox(R"({"type": "NoSuchThing"})");
const std::string UnknownField = InBox(R"({"type": "TestThing", "colour": 3})");
const std::string WrongValueType = InBox(R"({"type": "TestThing", "count": "three"})");
// The first item is good, so the reader has to check past it to find the fault.
const std::string WrongListItem = InBox(R"({"type": "TestThing", "numbers": [1, "two"]})");
const std::string Unresolved = InBox(R"({"type": "TestThing", "target": "Box/Nowhere"})");
// Box exists but has no components, so the path resolves and the lookup of the TestThing on it
// fails.
const std::string NoComponent = InBox(R"({"type": "TestThing", "partner": "Box"})");
const std::string BadTransform =
    R"({"objects": [{"name": "Box", "children": [{"name": "Lid", "transform": {"position": "up"}}]}]})";
const std::string UnknownObjectKey =
    R"({"objects": [{"name": "Box", "children": [{"name": "Lid", "colour": "red"}]}]})";
// Nope is not a child of the Part template. The override is written in the scene, so the error
// must name the scene file.
const std::string OverrideOfNothing =
    R"({"objects": [{"name": "Shelf", "children": [{"template": "Assets/Templates/Part.template", "name": "Item", "overrides": {"Nope": {"active": false}}}]}]})";
// Nothing is wrong in this scene. It is paired with a faulty template, and the error must name the
// template file instead.
const std::string InstanceOfPart =
    R"({"objects": [{"name": "Shelf", "children": [{"template": "Assets/Templates/Part.template", "name": "Item"}]}]})";
// Far beyond the limits, as an attack would nest them: the reader must refuse these in one
// line, not overflow its stack.
std::string Nested(const std::string& open, const std::string& inner, const std::string& close, int depth) {
  // Repeats open and close the same number of times, so the JSON stays balanced and depth is its
  // only fault. For example, depth 2 with "[", "1" and "]" gives [[1]].
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += inner;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}
const std::string DeepFieldValue = InBox(R"({"type": "TestThing", "numbers": )" + Nested("[", "1", "]", 100000) + "}");
// Each step opens an object and its children array, hence the two closing characters. With Lid
// innermost this makes 20001 objects, against a limit of 64.
const std::string DeepChildren =
    R"({"objects": [)" + Nested(R"({"name": "Box", "children": [)", R"({"name": "Lid"})", "]}", 20000) + "]}";
// 3.4e39 is a valid double but lies above the largest float, about 3.4028e38, so it would turn
// into infinity when stored.
const std::string PositionBeyondFloat =
    R"({"objects": [{"name": "Box", "children": [{"name": "Lid", "transform": {"position": [3.4e39, 0, 0]}}]}]})";
// Above the largest double, about 1.8e308, so there is no value to give to a field; the row
// expects the file and the number as written, without an object path.
const std::string NumberBeyondDouble = InBox(R"({"type": "TestThing", "count": 1e400})");
// Finite as a float and as a double, but far above what an int holds. The expected message
// therefore says "a number" and not "not finite".
const std::string CountBeyondInt = InBox(R"({"type": "TestThing", "count": 1e30})");
// The list holds ints, yet the expected message is "not finite": a number outside the float range
// is refused for that reason whatever the type of the field.
const std::string ListItemBeyondFloat = InBox(R"({"type": "TestThing", "numbers": [1, -3.4e39]})");
const std::string TemplateNotAPath =
    R"({"objects": [{"name": "Shelf", "children": [{"template": 7, "name": "Item"}]}]})";
const std::string DeepInTemplate =
    R"({"objects": [{"name": "Shelf", "children": [{"template": "Assets/Templates/Part.template", "name": "Item"}]}]})";
// 70 nested Part objects and the Core inside them make 71 levels, past the limit of 64 even before
// the levels of the scene are added.
const std::string DeepTemplate = Nested(R"({"name": "Part", "children": [)", R"({"name": "Core"})", "]}", 70);
// The parser took a NUL byte for the end of the file and read what came before as all of it.
const std::string TailAfterNul = std::string(R"({"objects": []})") + '\0' + R"({"objects": "garbage")";
const std::string NulInAComment =
    std::string("// the first line\n// a note ") + '\0' + " cut\n" + InBox(R"({"type": "TestThing"})");
// A quote in a comment opens no string: the scan must not read what follows as one.
const std::string NulAfterQuotesInComments =
    std::string("// say \"hi\n/* \"and\n*/ {\"objects\": []}") + '\0' + R"({"objects": 1})";
const std::string ControlByteOnLineThree = "{\n\"objects\": [\n\x01]}";
// A hex escape takes in each hex digit that follows, so the next character matters: the T ends it
// here, where a letter from A to F would have become part of the number.
const std::string ControlByteInAString = InBox("{\"type\": \"Test\x02Thing\"}");
const std::string InstanceOfMissing =
    R"({"objects": [{"name": "Shelf", "children": [{"template": "Assets/Templates/Gone.template", "name": "Item"}]}]})";

// Rows whose text holds a NUL byte pass the string itself, since c_str() would cut the text at
// that byte and the fault would never reach the file. The wanted pieces are kept short where a
// message may be long: "Box/Box/Box" is enough to show that the error names a place in the deep
// tree.
INSTANTIATE_TEST_SUITE_P(
    SceneFiles, SceneReaderRefuses,
    ::testing::Values(
        BadFile{"InvalidJson", R"({"objects": [{"name": "Box",}])", nullptr, {"Assets/Scenes/Bad.scene", "JSON"}},
        BadFile{"NotASceneDocument", R"({"things": []})", nullptr, {"Assets/Scenes/Bad.scene", "objects"}},
        BadFile{"UnknownType", UnknownType.c_str(), nullptr, {"Assets/Scenes/Bad.scene", "Box/Lid", "NoSuchThing"}},
        BadFile{"UnknownField", UnknownField.c_str(), nullptr, {"Assets/Scenes/Bad.scene", "Box/Lid", "colour"}},
        BadFile{"WrongValueType",
                WrongValueType.c_str(),
                nullptr,
                {"Assets/Scenes/Bad.scene", "Box/Lid", "count", "a number"}},
        BadFile{"WrongListItem", WrongListItem.c_str(), nullptr, {"Assets/Scenes/Bad.scene", "Box/Lid", "numbers"}},
        BadFile{"UnresolvedReference",
                Unresolved.c_str(),
                nullptr,
                {"Assets/Scenes/Bad.scene", "Box/Lid", "target", "Box/Nowhere"}},
        BadFile{"ReferenceWithoutTheComponent",
                NoComponent.c_str(),
                nullptr,
                {"Assets/Scenes/Bad.scene", "Box/Lid", "partner"}},
        BadFile{
            "WrongTransformValue", BadTransform.c_str(), nullptr, {"Assets/Scenes/Bad.scene", "Box/Lid", "position"}},
        BadFile{
            "UnknownObjectKey", UnknownObjectKey.c_str(), nullptr, {"Assets/Scenes/Bad.scene", "Box/Lid", "colour"}},
        BadFile{"OverrideOfAMissingChild",
                OverrideOfNothing.c_str(),
                R"({"name": "Part"})",
                {"Assets/Scenes/Bad.scene", "Shelf/Item", "Nope"}},
        BadFile{"FaultInsideATemplate",
                InstanceOfPart.c_str(),
                R"({"name": "Part", "components": [{"type": "TestThing", "count": true}]})",
                {"Assets/Templates/Part.template", "count"}},
        BadFile{"MissingTemplate",
                InstanceOfMissing.c_str(),
                nullptr,
                {"Assets/Scenes/Bad.scene", "Shelf/Item", "Assets/Templates/Gone.template"}},
        BadFile{"FieldValueNestedTooDeep",
                DeepFieldValue.c_str(),
                nullptr,
                {"Assets/Scenes/Bad.scene", "Box/Lid", "numbers", "nested deeper than 16"}},
        BadFile{"ChildrenNestedTooDeep",
                DeepChildren.c_str(),
                nullptr,
                {"Assets/Scenes/Bad.scene", "Box/Box/Box", "nest deeper than 64"}},
        // Nesting counts across the template: its objects sit below the instance.
        BadFile{"ChildrenNestedTooDeepInATemplate",
                DeepInTemplate.c_str(),
                DeepTemplate.c_str(),
                {"Assets/Templates/Part.template", "Part/Part", "nest deeper than 64"}},
        BadFile{"PositionNotFiniteAsAFloat",
                PositionBeyondFloat.c_str(),
                nullptr,
                {"Assets/Scenes/Bad.scene", "Box/Lid", "position", "3.4e+39", "not finite"}},
        BadFile{"ListItemNotFiniteAsAFloat",
                ListItemBeyondFloat.c_str(),
                nullptr,
                {"Assets/Scenes/Bad.scene", "Box/Lid", "numbers", "not finite"}},
        BadFile{"NumberBeyondADouble", NumberBeyondDouble.c_str(), nullptr, {"Assets/Scenes/Bad.scene", "1e400"}},
        BadFile{"WholeNumberBeyondTheField",
                CountBeyondInt.c_str(),
                nullptr,
                {"Assets/Scenes/Bad.scene", "Box/Lid", "count", "a number"}},
        BadFile{"TailAfterANulByte", TailAfterNul, nullptr, {"Assets/Scenes/Bad.scene:1: a NUL byte outside a string"}},
        BadFile{"NulByteInAComment", NulInAComment, nullptr, {"Assets/Scenes/Bad.scene:2: a NUL byte"}},
        BadFile{"NulAfterQuotesInComments",
                NulAfterQuotesInComments,
                nullptr,
                {"Assets/Scenes/Bad.scene:3: a NUL byte outside a string"}},
        BadFile{"ControlByteBetweenValues",
                ControlByteOnLineThree,
                nullptr,
                {"Assets/Scenes/Bad.scene:3: a control byte (0x01) outside a string"}},
        BadFile{"ControlByteInAString",
                ControlByteInAString,
                nullptr,
                {"Assets/Scenes/Bad.scene:1: a control byte (0x02) in a string"}},
        BadFile{"TemplateThatIsNotAPath",
                TemplateNotAPath.c_str(),
                nullptr,
                {"Assets/Scenes/Bad.scene", "Shelf/Item", "template"}}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// A scene file that is not a regular file would block the reader (a FIFO) or never end
// (/dev/zero); one too large is refused before it is read.
TEST_F(SceneReader, OnlyARegularFileOfBoundedSizeIsRead) {
  UseTempRoot();
  fs::path scenes = fs::path(Root()) / "Assets/Scenes";
  // Comes first because it also creates Assets/Scenes, which the FIFO and the link below need as
  // their parent.
  fs::create_directories(scenes / "Folder.scene");
  // With no writer at the other end, a reader that simply opened this would hang here and not
  // fail.
  ASSERT_EQ(::mkfifo((scenes / "Fifo.scene").c_str(), 0644), 0);
  // The error must name the kind of the target, so the reader's check has to follow the link.
  fs::create_symlink("/dev/zero", scenes / "Zero.scene");
  // Sparse: the limit is checked before a byte is read.
  { std::ofstream(scenes / "Huge.scene") << R"({"objects": []})"; }
  // One byte above the limit, the smallest size that must be refused.
  fs::resize_file(scenes / "Huge.scene", engine::SceneReader::MaxFileBytes + 1);
  struct Case {
    const char* file;
    const char* why;
  };
  const Case cases[] = {{"Fifo.scene", "FIFO"},
                        {"Zero.scene", "character device"},
                        {"Folder.scene", "folder"},
                        {"Huge.scene", "larger than the limit"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    engine::Log::Capture capture;
    std::vector<std::unique_ptr<SceneObject>> roots;
    // The reader is given the virtual path, and the error must repeat that one and not the path in
    // the temporary folder.
    std::string path = std::string("Assets/Scenes/") + c.file;
    EXPECT_FALSE(engine::SceneReader::BuildScene(path, roots));
    ASSERT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.Has(LogLevel::Error, path));
    EXPECT_TRUE(capture.Has(LogLevel::Error, c.why));
  }
}

// Unlike a fault in the file itself, a missing asset does not refuse the scene: the build succeeds
// and the field gets a placeholder.
TEST_F(SceneReader, AMissingAssetGivesOneErrorLineAndTheLoadGoesOn) {
  UseTempRoot();
  // The text is no picture, but TestAsset::Load asks only whether the file exists, so this icon
  // counts as loaded.
  Write("Assets/Art/here.png", "not really a picture");
  Write("Assets/Scenes/Art.scene", R"({"objects": [
    {"name": "Frame", "components": [{"type": "TestThing", "icon": "Assets/Art/gone.png", "count": 4}]},
    {"name": "Other", "components": [{"type": "TestThing", "icon": "Assets/Art/here.png"}]}
  ]})");
  engine::Log::Capture capture;
  std::vector<std::unique_ptr<SceneObject>> roots;

  ASSERT_TRUE(engine::SceneReader::BuildScene("Assets/Scenes/Art.scene", roots));

  ASSERT_EQ(capture.Count(LogLevel::Error), 1);
  // The single line has to name the asset, the object and the field, so that the reference can be
  // found from the log alone.
  EXPECT_TRUE(capture.Has(LogLevel::Error, "Assets/Art/gone.png"));
  EXPECT_TRUE(capture.Has(LogLevel::Error, "Frame"));
  EXPECT_TRUE(capture.Has(LogLevel::Error, "icon"));
  ASSERT_EQ(roots.size(), 2u);
  auto* frame = roots[0]->Get<TestThing>();
  // The field is not left null, so code using the icon has an object to work with.
  ASSERT_TRUE(frame->icon);
  EXPECT_TRUE(frame->icon->placeholder);
  EXPECT_EQ(frame->count, 4) << "the other fields are read";
  EXPECT_FALSE(roots[1]->Get<TestThing>()->icon->placeholder);
}

TEST_F(SceneReader, ARefusedSceneLeavesTheRunningSceneAlone) {
  UseTempRoot();
  Write("Assets/Scenes/Good.scene", R"({"objects": [{"name": "Keeper"}]})");
  // Valid JSON with an unknown field, so the refusal comes from the reader's checks on the
  // component.
  Write("Assets/Scenes/Bad.scene", UnknownField);
  // A local, so it is destroyed before TearDown removes the temporary root.
  test::TestApp app;
  auto& sm = engine::SceneManager::Get();
  sm.SetBuildList({"Assets/Scenes/Good.scene", "Assets/Scenes/Bad.scene"});
  ASSERT_TRUE(sm.BeginLoad("Assets/Scenes/Good.scene"));
  // Runs a frame before the second load is tried, so that Good.scene is in place as the running
  // scene.
  app.Frame();
  // Starts after the good load, so the count below covers only the refused one.
  engine::Log::Capture capture;
  // The refusal shows in the return value at once, before another frame runs.
  EXPECT_EQ(sm.BeginLoad("Assets/Scenes/Bad.scene"), nullptr);
  // Two more frames give a wrongly queued change of scene time to show itself in the checks below.
  app.Frame(2);
  EXPECT_EQ(capture.Count(LogLevel::Error), 1);
  ASSERT_EQ(sm.LoadedSceneCount(), 1);
  EXPECT_EQ(sm.CurrentScene()->Path(), "Assets/Scenes/Good.scene");
  EXPECT_EQ(sm.CurrentScene()->Root(0)->Name(), "Keeper");
}

}  // namespace
