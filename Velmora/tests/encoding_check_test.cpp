// The check a save makes before writing (WritesWithoutLoss), against the
// full read-back of the written bytes, on generated templates in many
// declared encodings and on the shipped fixtures.
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/strconv.h>

#include "sync/encoding_check.h"
#include "sync/template_load.h"
#include "test_support.h"

namespace {

// The check a save makes before writing (WritesWithoutLoss) against the
// full one: write the document and read it back as the same tree (the
// writer's own failure counts as a failed read-back). Both must agree on
// every document, within the exceptions of Agree() below.
bool ReadBackCheck(const wxXmlDocument& document) {
  wxMemoryOutputStream stream;
  if (!document.Save(stream, 2)) return false;
  std::string bytes(static_cast<std::size_t>(stream.GetLength()), '\0');
  if (!bytes.empty()) stream.CopyTo(&bytes[0], bytes.size());
  return ReadsBackAsSame(document, bytes);
}

bool LoadQuietly(const std::string& bytes, wxXmlDocument* document) {
  wxLogNull quiet;
  wxMemoryInputStream stream(bytes.data(), bytes.size());
  return document->Load(stream, "UTF-8", 0) && document->GetRoot() != nullptr;
}

// Characters a carried value or a template may hold: markup characters,
// the blanks that attribute values normalise, Latin-1, the C1 range,
// windows-1252's additions, other alphabets, CJK, beyond the BMP.
const wchar_t* const kPool[] = {
    L"a",      L"Z",      L"0",      L" ",      L"\t",     L"\n",     L"\r",     L"<",
    L">",      L"&",      L"\"",     L"'",      L";",      L"\u00e9", L"\u00fc", L"\u00df",
    L"\u00a0", L"\u00ff", L"\u0080", L"\u0081", L"\u009f", L"\u20ac", L"\u0160", L"\u2030",
    L"\u201c", L"\u0152", L"\u03a9", L"\u0416", L"\u0451", L"\u05d0", L"\u65e5", L"\u672c",
    L"\u30a2", L"\uff21", L"\ufffd", L"\ue000", L"\U0001F600", L"\U0010FFFF", L"\u00a5",
    L"\u203e", L"\u2116", L"\u00a4"};

std::wstring RandomText(std::mt19937& random, std::size_t maxLength) {
  std::wstring text;
  const std::size_t length = random() % (maxLength + 1);
  // ASCII half of the time, so that texts any encoding holds are common.
  for (std::size_t i = 0; i < length; ++i)
    text += kPool[random() % 2 == 0 ? random() % 13 : random() % (sizeof kPool / sizeof kPool[0])];
  return text;
}

// `text` as XML character data or attribute content: ASCII as itself (the
// markup characters escaped), everything else as a character reference.
std::string Escaped(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) {
    if (c == L'<') out += "&lt;";
    else if (c == L'&') out += "&amp;";
    else if (c == L'"') out += "&quot;";
    else if (c >= 0x20 && c < 0x7f) out += static_cast<char>(c);
    else out += "&#" + std::to_string(static_cast<unsigned long>(c)) + ";";
  }
  return out;
}

const char* const kEncodings[] = {
    "UTF-8",      "utf-8",      "ISO-8859-1", "iso-8859-1", "windows-1252", "ISO-8859-15",
    "ISO-8859-5", "KOI8-R",     "US-ASCII",   "us-ascii",   "UTF-16",       "UTF-16LE",
    "Shift_JIS",  "EUC-JP",     "GB2312",     "Big5",       "ISO-2022-JP",  "UTF-7",
    "IBM037",     "x-nowhere",  "CP437",      "windows-1251", ""};

// A template of random parameters, text, comments, CDATA and a processing
// instruction in a random declared encoding.  Non-ASCII characters come as
// character references, and raw in comments and CDATA: as UTF-8 in the
// UTF encodings (the UTF-16 ones are then written as UTF-16), as single
// bytes 0xA0 to 0xFF in the others.
std::string RandomTemplate(std::mt19937& random, const std::string& encoding) {
  const bool utf = encoding.rfind("UTF", 0) == 0 || encoding.rfind("utf", 0) == 0;
  const bool utf16 = encoding.rfind("UTF-16", 0) == 0;
  auto raw = [&](std::size_t maxLength) {
    std::string out;
    const std::size_t length = random() % (maxLength + 1);
    for (std::size_t i = 0; i < length; ++i) {
      if (random() % 2 == 0) {
        out += "abc xyz"[random() % 7];
      } else if (utf) {
        const wxString one(kPool[13 + random() % (sizeof kPool / sizeof kPool[0] - 13)]);
        out += one.utf8_str().data();
      } else {
        out += static_cast<char>(0xa0 + random() % 0x60);
      }
    }
    return out;
  };
  std::string xml = "<?xml version=\"1.0\"";
  if (!encoding.empty()) xml += " encoding=\"" + encoding + "\"";
  xml += "?>\n";
  if (random() % 4 == 0) xml += "<!--" + raw(8) + "-->";
  xml += "<settings>";
  if (random() % 3 == 0) xml += Escaped(RandomText(random, 6));
  xml += "<doc>";
  const int parameters = 1 + static_cast<int>(random() % 4);
  for (int i = 0; i < parameters; ++i) {
    xml += "<parameter name=\"p" + std::to_string(i) + "\" value=\"" +
           Escaped(RandomText(random, 5)) + "\" avail_list=\"" + Escaped(RandomText(random, 3)) +
           "\"/>";
    switch (random() % 5) {
      case 0: xml += "<note>" + Escaped(RandomText(random, 6)) + "</note>"; break;
      case 1: xml += "<!--" + raw(6) + "-->"; break;
      case 2: xml += "<![CDATA[" + raw(6) + "]]>"; break;
      case 3: xml += "<?pi " + raw(4) + "?>"; break;
      default: break;
    }
  }
  xml += "</doc></settings>\n";
  if (!utf16) return xml;
  const wxString text = wxString::FromUTF8(xml.data(), xml.size());
  const wxCharBuffer wide = text.mb_str(wxMBConvUTF16LE());
  return "\xff\xfe" + std::string(wide.data(), wide.length());
}

// Gives every parameter's value a carried value, as a merge would.
void CarryValues(std::mt19937& random, wxXmlDocument* document) {
  wxXmlNode* doc = document->GetRoot()->GetChildren();
  while (doc != nullptr && doc->GetName() != "doc") doc = doc->GetNext();
  if (doc == nullptr) return;
  for (wxXmlNode* node = doc->GetChildren(); node != nullptr; node = node->GetNext())
    for (wxXmlAttribute* a = node->GetAttributes(); a != nullptr; a = a->GetNext())
      if (a->GetName() == "value" && random() % 3 != 0) a->SetValue(RandomText(random, 4));
}

// The two checks agree, except:
// - for a document that declares an encoding other than UTF-8, where a save
//   also reads the written bytes back (ParameterFile::Save), the check
//   before writing may let through what the read-back then refuses (the
//   fixture cp1252-declaration-newline.xml is such a document);
// - on Windows, where the check before writing refuses UTF-16 and UTF-32,
//   which the library damages on POSIX systems, and the Windows library
//   happens to write them whole: a refusal that loses nothing.
bool Agree(bool cheap, bool full, const wxString& encoding) {
  if (cheap == full) return true;
  if (cheap && !full) return encoding.CmpNoCase("UTF-8") != 0;
#ifdef _WIN32
  const wxString upper = encoding.Upper();
  if (upper.StartsWith("UTF-16") || upper.StartsWith("UTF-32") || upper.StartsWith("UCS-"))
    return true;
#endif
  return false;
}

TEST(WritesWithoutLoss, AgreesWithTheReadBackOnGeneratedTemplates) {
  std::mt19937 random(1216);
  std::map<std::string, int> agreedSaves, agreedRefusals;
  int disagreements = 0;
  for (int i = 0; i < 6000; ++i) {
    const std::string encoding = kEncodings[random() % (sizeof kEncodings / sizeof kEncodings[0])];
    const std::string bytes = RandomTemplate(random, encoding);
    wxXmlDocument document;
    if (!LoadQuietly(bytes, &document)) continue;
    CarryValues(random, &document);
    const bool cheap = WritesWithoutLoss(document);
    const bool full = ReadBackCheck(document);
    if (!Agree(cheap, full, document.GetFileEncoding()) && ++disagreements <= 20)
      ADD_FAILURE() << "encoding '" << encoding << "': before writing " << cheap
                    << ", read back " << full << "\n" << bytes;
    ++(cheap ? agreedSaves : agreedRefusals)[encoding];
  }
  EXPECT_EQ(disagreements, 0);
  // Both answers occur, so the comparison is not one-sided.
  int saves = 0, refusals = 0;
  for (const auto& entry : agreedSaves) saves += entry.second;
  for (const auto& entry : agreedRefusals) refusals += entry.second;
  EXPECT_GT(saves, 500);
  EXPECT_GT(refusals, 500);
}

std::vector<std::string> FixtureFiles() {
  const std::string here = __FILE__;
  const std::string velmora = here.substr(0, here.rfind("/tests/"));
  std::vector<std::string> files;
  for (const std::string& folder :
       {velmora + "/fuzz/corpus/fuzz_parameter_file", velmora + "/sample/template",
        velmora + "/sample/_OLD_template_OLD_"})
    for (const std::string& name : FolderEntries(folder)) files.push_back(folder + "/" + name);
  return files;
}

// The shipped encoding and hostile fixtures, and the templates of the
// encoding and hostile tests, each with a set of carried values.
TEST(WritesWithoutLoss, AgreesWithTheReadBackOnTheFixtures) {
  std::vector<std::string> templates;
  for (const std::string& file : FixtureFiles()) templates.push_back(ReadFile(file));
  for (const char* encoding : kEncodings)
    templates.push_back(std::string("<?xml version=\"1.0\" encoding=\"") + encoding +
                        "\"?>\n<settings><!-- c --><doc><parameter name=\"a\" value=\"x\"/>"
                        "<parameter name=\"b\" value=\"same\"/>t<![CDATA[z]]><?pi x?></doc>"
                        "</settings>\n");
  templates.push_back("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><s><doc>"
                      "<parameter name=\"a\" value=\"&#937;\"/>t&#937;</doc></s>");
  templates.push_back("<?xml version=\"1.0\"?><!DOCTYPE s SYSTEM \"x.dtd\"><s>text<b/>more<doc>t1"
                      "<parameter name=\"a\" value=\"2\"/>t2<!-- c --><?pi x?><![CDATA[z]]></doc></s>");
  const std::wstring carried[] = {L"", L"1", L"\u00fc\u00df", L"\u20ac", L"\u03a9",
                                  L"a&b<c\"d", L"\t\n\r", L"\U0001F600", L"\u0416\u65e5"};
  int compared = 0;
  for (const std::string& bytes : templates) {
    for (const std::wstring& value : carried) {
      wxXmlDocument document;
      if (!LoadQuietly(bytes, &document)) break;
      for (wxXmlNode* node = document.GetRoot(); node != nullptr; node = node->GetChildren())
        if (node->GetName() == "doc")
          for (wxXmlNode* p = node->GetChildren(); p != nullptr; p = p->GetNext())
            for (wxXmlAttribute* a = p->GetAttributes(); a != nullptr; a = a->GetNext())
              if (a->GetName() == "value") a->SetValue(value);
      const bool cheap = WritesWithoutLoss(document), full = ReadBackCheck(document);
      EXPECT_TRUE(Agree(cheap, full, document.GetFileEncoding()))
          << "before writing " << cheap << ", read back " << full << ": "
          << bytes.substr(0, 120) << " <- value of " << value.size() << " characters";
      ++compared;
    }
  }
  EXPECT_GT(compared, 200);
}

}  // namespace
