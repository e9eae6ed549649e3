// The check before a save that the declared encoding holds every text:
// contract in encoding_check.h.
#include "sync/encoding_check.h"

#include <cwchar>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/strconv.h>
#include <wx/string.h>

#include "sync/document_order.h"

namespace {

// The characters the writer's markup is made of: the declaration, the
// tags, the entity and character references it writes, CDATA, comments,
// processing instructions, the document type and the indentation.
const wchar_t kMarkup[] =
    L" \n<>/=\"?!-[];&#xXAD0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// How the written bytes are read: UTF-8, UTF-16LE, UTF-16BE, ISO-8859-1 and
// US-ASCII by the parser's own decoders, any other encoding through a table
// of 256 entries made from the converter's decoding of each single byte
// (what the XML library gives the parser for an encoding it does not know).
// The writer converts with wxConvUTF8 for "UTF-8" and with a wxCSConv of
// the name otherwise (which converts as ISO-8859-1 when it knows no such
// encoding).
class Encoding {
 public:
  explicit Encoding(const wxString& name)
      : kind_(name.CmpNoCase(L"UTF-8") == 0        ? kUtf8
              : name.CmpNoCase(L"UTF-16LE") == 0   ? kUtf16Le
              : name.CmpNoCase(L"UTF-16BE") == 0   ? kUtf16Be
              : name.CmpNoCase(L"ISO-8859-1") == 0 ? kLatin1
              : name.CmpNoCase(L"US-ASCII") == 0   ? kAscii
                                                   : kTable),
        named_(kind_ == kUtf8 ? nullptr : new wxCSConv(name)) {
    for (wchar_t c = 0; c < 0x80; ++c) {
      const wchar_t one[2] = {c, L'\0'};
      asciiWholly_[c] = (c == L'\t' || c == L'\n' || c == L'\r' || c >= 0x20) && Lossless(one);
    }
    ok_ = true;
    for (const wchar_t* c = kMarkup; *c != L'\0'; ++c)
      if (!asciiWholly_[*c] || !WritesItself(*c)) ok_ = false;
  }
  Encoding(const Encoding&) = delete;
  Encoding& operator=(const Encoding&) = delete;

  bool ok() const { return ok_; }

  bool Holds(const wxString& text) {
    if (text.empty() || AllWhollyAscii(text)) return true;
    return Lossless(text.wc_str());
  }

 private:
  enum Kind { kUtf8, kUtf16Le, kUtf16Be, kLatin1, kAscii, kTable };

  const wxMBConv& Writer() const {
    return kind_ == kUtf8 ? static_cast<const wxMBConv&>(wxConvUTF8) : *named_;
  }

  bool AllWhollyAscii(const wxString& text) const {
    const wchar_t* c = text.wc_str();
    for (const wchar_t* end = c + text.length(); c != end; ++c)
      if (static_cast<unsigned long>(*c) >= 0x80 || !asciiWholly_[*c]) return false;
    return true;
  }

  // Whether the markup character `c` is written as the one byte of its
  // code (two in UTF-16), as the parser must see it.
  bool WritesItself(wchar_t c) const {
    const wchar_t one[2] = {c, L'\0'};
    const wxCharBuffer bytes = Writer().cWC2MB(one);
    const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes.data());
    if (kind_ == kUtf16Le) return bytes.length() == 2 && b[0] == c && b[1] == 0;
    if (kind_ == kUtf16Be) return bytes.length() == 2 && b[0] == 0 && b[1] == c;
    return bytes.length() == 1 && b[0] == c;
  }

  // Whether the writer converts `text` (zero-terminated) and the parser
  // reads the bytes back as exactly `text`.
  bool Lossless(const wchar_t* text) {
    const std::size_t length = std::wcslen(text);
    const wxCharBuffer bytes = Writer().cWC2MB(text);
    if (bytes.length() == 0) return false;  // the writer writes nothing
    if (kind_ == kUtf8 || kind_ == kUtf16Le || kind_ == kUtf16Be)
      return DecodesAs(bytes, text, length);
    return SingleBytesDecodeAs(bytes, text, length);
  }

  // Whether the parser's UTF decoder turns `bytes` into the `length` code
  // units at `text`.
  bool DecodesAs(const wxCharBuffer& bytes, const wchar_t* text, std::size_t length) const {
    const std::size_t n = bytes.length();
    if (kind_ != kUtf8 && n % 2 != 0) return false;
    std::size_t back = 0;
    wxWCharBuffer wide;
    if (kind_ == kUtf8) {
      wide = wxConvUTF8.cMB2WC(bytes.data(), n, &back);
    } else if (kind_ == kUtf16Le) {
      wide = wxMBConvUTF16LE().cMB2WC(bytes.data(), n, &back);
    } else {
      wide = wxMBConvUTF16BE().cMB2WC(bytes.data(), n, &back);
    }
    return back == length && std::wmemcmp(wide.data(), text, length) == 0;
  }

  // Whether `bytes`, one character each (ISO-8859-1, US-ASCII or the
  // table), are the `length` code units at `text`.
  bool SingleBytesDecodeAs(const wxCharBuffer& bytes, const wchar_t* text, std::size_t length) {
    const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.length();
    if (n != length) return false;
    for (std::size_t k = 0; k < n; ++k) {
      long c = b[k];
      if (kind_ == kAscii && c >= 0x80) return false;
      if (kind_ == kTable) c = TableEntry(b[k]);
      if (c < 0 || static_cast<long>(text[k]) != c) return false;
    }
    return true;
  }

  // The character the converter makes of byte `byte` alone; -1 when it
  // makes none or more than one.
  long TableEntry(unsigned char byte) {
    if (table_.empty()) {
      table_.assign(256, -1);
      table_[0] = 0;
      for (int v = 1; v < 256; ++v) {
        // The length given: a converter whose zero is wider than one byte
        // must not look for it past this one.
        const char one = static_cast<char>(v);
        std::size_t made = 0;
        const wxWCharBuffer wide = named_->cMB2WC(&one, 1, &made);
        if (made == 1) table_[static_cast<std::size_t>(v)] = static_cast<long>(wide.data()[0]);
      }
    }
    return table_[byte];
  }

  const Kind kind_;
  std::unique_ptr<wxCSConv> named_;
  bool asciiWholly_[0x80] = {};
  bool ok_ = false;
  std::vector<long> table_;
};


// The encodings met so far, each probed once: Velmora is one thread, and a
// run meets few encodings (a few more than 16 only from hostile files,
// which merely start the list afresh).
Encoding& EncodingNamed(const wxString& name) {
  static std::map<std::wstring, std::unique_ptr<Encoding>> known;
  if (known.size() > 16) known.clear();
  std::unique_ptr<Encoding>& slot = known[name.ToStdWstring()];
  if (!slot) slot.reset(new Encoding(name));
  return *slot;
}

}  // namespace

bool WritesWithoutLoss(const wxXmlDocument& document) {
  if (!document.IsOk()) return false;
  Encoding& encoding = EncodingNamed(document.GetFileEncoding());
  if (!encoding.ok()) return false;
  const wxXmlDoctype& doctype = document.GetDoctype();
  if (!encoding.Holds(document.GetVersion()) || !encoding.Holds(doctype.GetRootName()) ||
      !encoding.Holds(doctype.GetSystemId()) || !encoding.Holds(doctype.GetPublicId()))
    return false;
  // The document node itself is not written: what is checked lies below it,
  // the prolog, the root element and the epilog.
  const wxXmlNode* const top = document.GetDocumentNode();
  for (DocumentOrder walk(top); walk.node() != nullptr; walk.Advance()) {
    const wxXmlNode* const node = walk.node();
    if (node == top) continue;
    if (!encoding.Holds(node->GetName()) || !encoding.Holds(node->GetContent())) return false;
    for (const wxXmlAttribute* a = node->GetAttributes(); a != nullptr; a = a->GetNext())
      if (!encoding.Holds(a->GetName()) || !encoding.Holds(a->GetValue())) return false;
  }
  return true;
}

