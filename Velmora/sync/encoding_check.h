// Whether a document's declared encoding holds every text of it, checked
// before a save without writing the document.
//
// WritesWithoutLoss(document): whether wxXmlDocument::Save() writes every
//   text of `document` so that reading the bytes back gives exactly the
//   same characters: the names, attribute names and values, the text,
//   CDATA, comment and processing-instruction content of every node
//   (prolog and epilog included), the document type's names and the
//   version. Each is converted to the declared encoding with the
//   converter the library's writer uses (wxConvUTF8 for "UTF-8", else a
//   wxCSConv of the encoding's name) and decoded the way the parser reads
//   the declared encoding (its own decoders for UTF-8, UTF-16LE, UTF-16BE,
//   ISO-8859-1 and US-ASCII, else a table of the converter's single bytes,
//   as the library gives the parser); any text that fails either way, or
//   comes back different, makes the answer false. So does an encoding in
//   which a character of the writer's markup is not written as its own
//   code, such as UTF-16 (a byte-order mark before every text), UTF-32 or
//   EBCDIC: the writer damages such output. A text made only of printable
//   ASCII characters, tabs and line ends, each of which the encoding writes
//   and reads back whole on its own, is not converted again. The tree is
//   walked without recursion. What each encoding name gives is probed once
//   and remembered (the memory starts afresh once it holds more than 16
//   names): for one thread only, as Velmora is.
#ifndef VELMORA_SYNC_ENCODING_CHECK_H
#define VELMORA_SYNC_ENCODING_CHECK_H

#include <wx/xml/xml.h>

bool WritesWithoutLoss(const wxXmlDocument& document);

#endif  // VELMORA_SYNC_ENCODING_CHECK_H
