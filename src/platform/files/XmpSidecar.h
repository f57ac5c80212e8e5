#pragma once
// The colour label of an XMP sidecar ("xmp:Label"), edited in place. The
// document is understood with a real XML parser; the change is then spliced
// into the original bytes, so every other byte of the file (quotes, entities,
// CDATA, comments, whitespace, empty-element forms, the packet wrapper) stays
// exactly as it was.
#include <QByteArray>
#include <QString>

namespace XmpSidecar {

inline constexpr const char* xmpNamespace = "http://ns.adobe.com/xap/1.0/";

enum class EditStatus {
    unchanged,  // the document already says so; nothing to write
    edited,     // bytes holds the new document
    failed,     // not well-formed, not UTF-8, or no Description element
};

struct EditResult {
    EditStatus status = EditStatus::failed;
    QByteArray bytes;
};

// Sets the label to labelName, or removes it for an empty name. The label is
// the "Label" property in the XMP namespace of the first Description that has
// one (as an attribute or as a child element), else of the first Description.
EditResult setLabel(const QByteArray& document, const QString& labelName);

// A new sidecar carrying only the label: seven lines, no final line feed.
QByteArray newSidecar(const QString& labelName);

} // namespace XmpSidecar
