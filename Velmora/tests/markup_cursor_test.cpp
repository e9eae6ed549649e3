// The markup cursor of the checks before parsing: a construct left open
// takes the rest of the document (so no walk reads anything twice), a
// closing mark is looked for after the opening one, quotes end where the
// parser ends them, and the cursor passes the XML declaration of a UTF-16
// document exactly to where the parser's view turns to single bytes.
#include "sync/markup_cursor.h"

#include <gtest/gtest.h>

#include "document_bytes.h"
#include "sync/parser_view.h"

namespace {

using Move = long (*)(MarkupCursor&);

long SkipCommentOrInstruction(MarkupCursor& cursor) { return cursor.SkipCommentOrInstruction(); }
long SkipQuoted(MarkupCursor& cursor) { return cursor.SkipQuoted(); }
long PassTag(MarkupCursor& cursor) { return static_cast<long>(cursor.PassTag()); }
long EnterSubset(MarkupCursor& cursor) { return cursor.EnterSubset(); }
long NextSubsetDeclaration(MarkupCursor& cursor) { return cursor.NextSubsetDeclaration(); }

constexpr std::size_t kEnd = std::string::npos;

TEST(MarkupCursor, EndsEachMoveWhereTheParserEndsTheConstruct) {
  const struct {
    const char* what;
    std::string text;
    Move move;
    long result;
    std::size_t at;  // kEnd: the end of the text
  } cases[] = {
      {"comment", "<!-- a -->x", SkipCommentOrInstruction, true, 10},
      {"empty comment", "<!---->x", SkipCommentOrInstruction, true, 7},
      {"\"<!-->\" opens a comment only", "<!-->x-->y", SkipCommentOrInstruction, true, 9},
      {"\"<!--->\" opens a comment only", "<!--->x", SkipCommentOrInstruction, true, kEnd},
      {"comment left open", "<!-- a -- b <!-- c", SkipCommentOrInstruction, true, kEnd},
      {"instruction", "<?pi a?>x", SkipCommentOrInstruction, true, 8},
      {"\"<?>\" closes nothing", "<?>x?>y", SkipCommentOrInstruction, true, 6},
      {"instruction left open", "<?pi <?", SkipCommentOrInstruction, true, kEnd},
      {"a declaration is neither", "<!ELEMENT s ANY>", SkipCommentOrInstruction, false, 0},
      {"quoted, the other quote inside", "'a\"b'c", SkipQuoted, true, 5},
      {"a quote as the last character", "'", SkipQuoted, true, kEnd},
      {"quoted left open", "\"abc'", SkipQuoted, true, kEnd},
      {"no quote here", "a'b'", SkipQuoted, false, 0},
      {"tag, '>' and quotes inside values", "<p a='>' b=\"'\"/>x", PassTag, 2, 16},
      {"attribute list, '#' counted", "<!ATTLIST p a CDATA #IMPLIED b CDATA 'v'>x", PassTag, 2, 41},
      {"tag ending in an open quote", "<p a='v'b='>", PassTag, 2, kEnd},
      {"tag left open", "<p a", PassTag, 0, kEnd},
      {"subset after a quoted '>'", " s SYSTEM \"x>\" [<!", EnterSubset, true, 16},
      {"no subset, a quoted '['", " s SYSTEM '[' >[", EnterSubset, false, 15},
      {"document type left open", " s SYSTEM '>", EnterSubset, false, kEnd},
      {"declaration after comment and PI", "<!-- <!X --><?p <!X ?> <!ELEMENT", NextSubsetDeclaration, true, 23},
      {"']' in a comment does not close", "<!-- ] -->]<!X>", NextSubsetDeclaration, false, 11},
      {"subset left open in a comment", "<!-- ]", NextSubsetDeclaration, false, kEnd},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MarkupCursor cursor(c.text);
    EXPECT_EQ(c.move(cursor), c.result);
    EXPECT_EQ(cursor.At(), c.at == kEnd ? c.text.size() : c.at);
  }
}

TEST(MarkupCursor, PassesAUtf16DeclarationToWhereSingleBytesBegin) {
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"little-endian, no mark", Utf16DeclaringSingleBytes("<!-- c --><s/>")},
      {"big-endian with mark, single quotes",
       Utf16("<?xml version='1.0' encoding='x-unknown'?>", true, true) + "<!-- c --><s/>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ParserView view = ReadAsParser(c.bytes);
    MarkupCursor cursor(view.characters);
    ASSERT_TRUE(cursor.SkipCommentOrInstruction());
    EXPECT_EQ(cursor.At(), view.wideUntil);
    EXPECT_EQ(view.ByteOffset(cursor.At()), c.bytes.size() - 14);  // the single bytes
    ASSERT_TRUE(cursor.SkipCommentOrInstruction());
    EXPECT_TRUE(cursor.Starts("<s/>"));
  }
}

}  // namespace
