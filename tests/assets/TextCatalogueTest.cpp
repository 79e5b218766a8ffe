/*
 * Feeds gettext-style catalogue text to the parser and checks which translations come out, which
 * texts stay untranslated and which error a malformed file gives. Read turns text that must parse
 * into a catalogue, so the first two tests can go straight to lookups. The refusal table calls
 * Parse itself, since there the result, the message and the untouched catalogue are what is
 * checked. The last test goes through Load and a temporary asset root, to see the file's path
 * added to the parser's message.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/TextCatalogue.h"
#include "support/TempAssetRoot.h"

namespace {
using engine::TextCatalogue;

// Uses EXPECT_TRUE because gtest's ASSERT macros return without a value and cannot stand in a
// function that returns a catalogue. After a failed parse the caller still runs, with whatever the
// catalogue holds.
TextCatalogue Read(const std::string& text) {
  TextCatalogue catalogue;
  std::string error;
  EXPECT_TRUE(TextCatalogue::Parse(text, catalogue, error)) << error;
  return catalogue;
}

TEST(TextCatalogue, ReadsWhatATranslatorsToolWrites) {
  // The sample mixes forms on purpose: a byte order mark, CRLF and then LF line ends, and entries
  // with no blank line between them, so a new msgid has to end the entry before it.
  TextCatalogue texts = Read(
      "\xEF\xBB\xBF# Japanese\r\n"
      "msgid \"\"\r\n"
      "msgstr \"\"\r\n"
      "\"Language: ja\\n\"\r\n"
      "\r\n"
      "#. the win panel's banner\r\n"
      "#: Assets/Templates/LevelUI.template\r\n"
      "msgid \"Level clear!\"\r\n"
      "msgstr \"クリア！\"\r\n"
      "\r\n"
      "msgid \"\"\r\n"
      "\"Watch closely, listen closely...\\n\"\r\n"
      "\"then it is your turn.\"\r\n"
      "msgstr \"よく見て、よく聞いて……\\nさあ、きみの番！\"\r\n"
      "msgid \"Say \\\"hi\\\"\\t\\\\\"\n"
      "msgstr \"「やあ」\\t\\\\\"\n"
      "#, fuzzy\n"
      "msgid \"Settings\"\n"
      "msgstr \"せってい\"\n"
      "msgid \"Sound\"\n"
      "msgstr \"\"\n"
      "#~ msgid \"Old\"\n"
      "#~ msgstr \"古い\"\n");
  // The three are "Level clear!", "Watch closely..." and "Say...". The fuzzy and the empty entry
  // are counted by Unfinished below, and the header and the obsolete lines by neither.
  EXPECT_EQ(texts.Entries().size(), 3u);
  EXPECT_EQ(texts.Translate("Level clear!"), "クリア！");
  // Quoted lines that follow each other are joined with nothing between them; the line break in
  // the key comes only from the \n escape.
  EXPECT_EQ(texts.Translate("Watch closely, listen closely...\nthen it is your turn."),
            "よく見て、よく聞いて……\nさあ、きみの番！");
  EXPECT_EQ(texts.Translate("Say \"hi\"\t\\"), "「やあ」\t\\");
  // Not translated yet: the fuzzy one, the empty one, the obsolete one, the header.
  EXPECT_EQ(texts.Translate("Settings"), std::nullopt);
  EXPECT_EQ(texts.Translate("Sound"), std::nullopt);
  EXPECT_EQ(texts.Translate("Old"), std::nullopt);
  EXPECT_EQ(texts.Translate(""), std::nullopt);
  EXPECT_EQ(texts.Unfinished().size(), 2u);
}

TEST(TextCatalogue, AnEntryWithANumberMarkStandsForEveryNumber) {
  TextCatalogue texts = Read(
      "msgid \"Level %d\"\nmsgstr \"第 %d ステージ\"\n\n"
      "msgid \"Level 13\"\nmsgstr \"なぞの 13\"\n\n"
      "msgid \"Find %d differences\"\nmsgstr \"%d か所の ちがい\"\n");
  struct Case {
    const char* english;
    std::optional<std::string> shown;
  };
  // The mark takes one whole run of digits and the rest must match exactly, case included: "Level
  // 7b" and "Level 1 2" leave characters over, and "Level" has no number to put in.
  for (Case c : {Case{"Level 7", "第 7 ステージ"}, Case{"Level 120", "第 120 ステージ"},
                 Case{"Level 13", "なぞの 13"},  // its own entry comes first
                 Case{"Find 3 differences", "3 か所の ちがい"}, Case{"Level", std::nullopt},
                 Case{"Level 1 2", std::nullopt}, Case{"Level 7b", std::nullopt}, Case{"level 7", std::nullopt}}) {
    SCOPED_TRACE(c.english);
    EXPECT_EQ(texts.Translate(c.english), c.shown);
  }
  EXPECT_TRUE(TextCatalogue::KeyCovers("Level %d", "Level 20"));
  EXPECT_TRUE(TextCatalogue::KeyCovers("Level 13", "Level 13"));
  EXPECT_FALSE(TextCatalogue::KeyCovers("Level %d", "Level 2 of 3"));
  EXPECT_FALSE(TextCatalogue::KeyCovers("Level %d", "Stage 2"));
}

TEST(TextCatalogue, RefusesAMalformedFileWholeNamingTheLine) {
  struct Case {
    const char* name;
    const char* text;
    const char* named;
  };
  const Case cases[] = {
      {"no msgstr", "msgid \"A\"\nmsgid \"B\"\nmsgstr \"b\"\n", "line 1"},
      {"no msgstr at the end", "msgid \"A\"\nmsgstr \"a\"\n\nmsgid \"B\"\n", "line 4"},
      {"msgstr first", "msgstr \"a\"\n", "line 1"},
      {"two msgstr", "msgid \"A\"\nmsgstr \"a\"\nmsgstr \"b\"\n", "line 3"},
      {"twice", "msgid \"A\"\nmsgstr \"a\"\n\nmsgid \"A\"\nmsgstr \"b\"\n", "line 4: msgid \"A\" is given twice"},
      {"unclosed", "msgid \"A\nmsgstr \"a\"\n", "line 1: the closing double quote"},
      {"unknown escape", "msgid \"A\\q\"\nmsgstr \"a\"\n", "line 1: unknown escape"},
      {"after the quote", "msgid \"A\" x\nmsgstr \"a\"\n", "line 1"},
      {"a loose text line", "\"A\"\n", "line 1"},
      {"plural forms", "msgid \"A\"\nmsgid_plural \"As\"\nmsgstr[0] \"a\"\n", "line 2: contexts and plural forms"},
      {"a context", "msgctxt \"menu\"\nmsgid \"A\"\nmsgstr \"a\"\n", "line 1"},
      {"junk", "msgid \"A\"\nmsgstr \"a\"\nhello\n", "line 3"},
      {"a lost number", "msgid \"Level %d\"\nmsgstr \"Niveau\"\n", "line 1: the msgstr of \"Level %d\""},
      {"two number marks", "msgid \"%d of %d\"\nmsgstr \"%d / %d\"\n", "more than once"},
      {"not UTF-8", "msgid \"A\"\nmsgstr \"\xC3\x28\"\n", "not UTF-8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextCatalogue texts;
    std::string error;
    EXPECT_FALSE(TextCatalogue::Parse(c.text, texts, error));
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
    // Cases such as "junk" have a complete entry before the bad line, so this also shows that
    // entries already read are not handed over.
    EXPECT_TRUE(texts.Empty()) << "nothing of a refused file is kept";
  }
}

TEST(TextCatalogue, LoadsAnAssetAndNamesTheFileItRefuses) {
  test::TempAssetRoot root;
  root.Write("Assets/Text/ja.po", "msgid \"Home\"\nmsgstr \"ホーム\"\n");
  root.Write("Assets/Text/ko.po", "msgid \"Home\"\n");
  TextCatalogue texts;
  std::string error;
  ASSERT_TRUE(TextCatalogue::Load("Assets/Text/ja.po", texts, error)) << error;
  EXPECT_EQ(texts.Translate("Home"), "ホーム");
  // The catalogue still holds the Japanese texts here; only the result and the message are checked
  // after a refusal.
  EXPECT_FALSE(TextCatalogue::Load("Assets/Text/ko.po", texts, error));
  EXPECT_NE(error.find("Assets/Text/ko.po: line 1"), std::string::npos) << error;
  // This file was never written, so the message has a path to name but no line.
  EXPECT_FALSE(TextCatalogue::Load("Assets/Text/xx.po", texts, error));
  EXPECT_NE(error.find("Assets/Text/xx.po"), std::string::npos) << error;
}

}  // namespace
