/*
 * Checks that setLabel changes the colour label of an XMP document and leaves the other bytes as
 * they were, and that newSidecar produces a fresh document. Most inputs are short bodies which doc
 * wraps in a shared head and tail. Each call reports edited with new bytes, unchanged when the
 * label already fits, or failed when the document cannot be parsed or has no place for a label.
 * Comparisons are byte for byte, so quotes, white space and line ends count.
 */
#include "platform/files/XmpSidecar.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using XmpSidecar::EditStatus;

namespace {

// The begin attribute holds the UTF-8 byte order mark, written as its three bytes. The rdf:RDF
// element stays open for the body.
const char* const head = "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                         "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\" x:xmptk=\"Adobe XMP Core 7.0\">\n"
                         " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n";
// Closes the two elements that head opens, in reverse order, and ends without a line break.
const char* const tail = " </rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>";

// The body is a C string, so it must not contain a NUL; anything after one would be lost.
QByteArray doc(const char* body) { return QByteArray(head) + body + tail; }

struct Case {
    const char* name;
    // Both before and after hold just the body; doc adds the same head and tail to each, so a
    // change to the wrapper also fails the comparison.
    const char* before;
    // An empty string asks for the label to be removed.
    const char* label;
    const char* after;  // nullptr: unchanged
};

} // namespace

// A label attribute is cut together with the white space before it, and the new one goes after the
// last remaining attribute, in double quotes. It repeats the white space found before that
// attribute. In the first case Label leaves its place before Rating and returns after it on a line
// of its own. In the case with entities it follows dc:title after a single space, because dc:title
// has a single space before it.
TEST(XmpSidecarTest, EditsOnlyTheLabelBytes) {
    // Labels are recognised by namespace, not by prefix, so xmp:Label="Keep" stays untouched where
    // xmp means urn:other. A new label uses xmp if that prefix means XMP or is still free to
    // declare. Otherwise it takes another prefix already bound to XMP, such as xap, and failing
    // that a numbered one: with xmp1 taken, xmp2 is declared.
    const Case cases[] = {
        {"attribute replaced, multi-line attributes keep their layout",
         "  <rdf:Description rdf:about=\"\"\n    xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"\n"
         "    xmp:Label=\"Yellow\"\n    xmp:Rating=\"3\">\n  </rdf:Description>\n",
         "Green",
         "  <rdf:Description rdf:about=\"\"\n    xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"\n"
         "    xmp:Rating=\"3\"\n    xmp:Label=\"Green\">\n  </rdf:Description>\n"},
        {"attribute removed for no label",
         "  <rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmp:Label=\"Red\" xmp:Rating=\"1\"/>\n",
         "",
         "  <rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmp:Rating=\"1\"/>\n"},
        {"same label: nothing to write",
         "  <rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmp:Label=\"Yellow\"/>\n",
         "Yellow", nullptr},
        {"no label and none wanted",
         "  <rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmp:Rating=\"2\"/>\n",
         "", nullptr},
        {"label added with its namespace declaration, empty-element form kept",
         "  <rdf:Description rdf:about='' xmlns:tiff='http://ns.adobe.com/tiff/1.0/' tiff:Make='X' />\n",
         "Red",
         "  <rdf:Description rdf:about='' xmlns:tiff='http://ns.adobe.com/tiff/1.0/' tiff:Make='X'"
         " xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmp:Label=\"Red\" />\n"},
        {"another prefix bound to the XMP namespace",
         "  <rdf:Description rdf:about=\"\" xmlns:xap=\"http://ns.adobe.com/xap/1.0/\" xap:Label=\"Red\"/>\n",
         "Green",
         "  <rdf:Description rdf:about=\"\" xmlns:xap=\"http://ns.adobe.com/xap/1.0/\""
         " xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmp:Label=\"Green\"/>\n"},
        {"xmp bound elsewhere: the prefix that means XMP is used",
         "  <rdf:Description rdf:about=\"\" xmlns:xmp=\"urn:other\" xmlns:xap=\"http://ns.adobe.com/xap/1.0/\" xmp:Label=\"Keep\"/>\n",
         "Blue",
         "  <rdf:Description rdf:about=\"\" xmlns:xmp=\"urn:other\" xmlns:xap=\"http://ns.adobe.com/xap/1.0/\" xmp:Label=\"Keep\""
         " xap:Label=\"Blue\"/>\n"},
        {"xmp bound elsewhere and no XMP prefix: a fresh one is declared",
         "  <rdf:Description rdf:about=\"\" xmlns:xmp=\"urn:other\" xmlns:xmp1=\"urn:x\" xmp:Label=\"Keep\"/>\n",
         "Blue",
         "  <rdf:Description rdf:about=\"\" xmlns:xmp=\"urn:other\" xmlns:xmp1=\"urn:x\" xmp:Label=\"Keep\""
         " xmlns:xmp2=\"http://ns.adobe.com/xap/1.0/\" xmp2:Label=\"Blue\"/>\n"},
        {"label as a child element: its text is replaced, no second label added",
         "  <rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
         "   <xmp:Rating>2</xmp:Rating>\n   <xmp:Label>Red</xmp:Label>\n  </rdf:Description>\n",
         "Purple",
         "  <rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
         "   <xmp:Rating>2</xmp:Rating>\n   <xmp:Label>Purple</xmp:Label>\n  </rdf:Description>\n"},
        {"child element equal: nothing to write",
         "  <rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
         "   <xmp:Label><![CDATA[Red]]></xmp:Label>\n  </rdf:Description>\n",
         "Red", nullptr},
        {"child element removed with its indentation for no label",
         "  <rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
         "   <xmp:Rating>2</xmp:Rating>\n   <xmp:Label>Red<!-- </xmp:Label> --></xmp:Label>\n  </rdf:Description>\n",
         "",
         "  <rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
         "   <xmp:Rating>2</xmp:Rating>\n  </rdf:Description>\n"},
        {"empty child element gets the text",
         "  <rdf:Description rdf:about=\"\">\n   <Label xmlns=\"http://ns.adobe.com/xap/1.0/\"/>\n  </rdf:Description>\n",
         "Gray",
         "  <rdf:Description rdf:about=\"\">\n   <Label xmlns=\"http://ns.adobe.com/xap/1.0/\">Gray</Label>\n  </rdf:Description>\n"},
        {"an unprefixed Label attribute is in no namespace and stays",
         "  <rdf:Description rdf:about=\"\" Label=\"Red\"/>\n",
         "Red",
         "  <rdf:Description rdf:about=\"\" Label=\"Red\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmp:Label=\"Red\"/>\n"},
        {"two descriptions, only the second labelled: the second is edited",
         "  <rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"/>\n"
         "  <rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmp:Label=\"Red\"/>\n",
         "Orange",
         "  <rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"/>\n"
         "  <rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmp:Label=\"Orange\"/>\n"},
        {"two descriptions, none labelled: the first gets it",
         "  <rdf:Description rdf:about=\"\"/>\n  <rdf:Description rdf:about=\"\"/>\n",
         "Red",
         "  <rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmp:Label=\"Red\"/>\n"
         "  <rdf:Description rdf:about=\"\"/>\n"},
        {"entities, character references, CDATA, comments and single quotes survive",
         "  <!-- edited by hand & kept -->\n"
         "  <rdf:Description rdf:about='' xmlns:xmp='http://ns.adobe.com/xap/1.0/' xmlns:dc='http://purl.org/dc/elements/1.1/'\n"
         "     xmp:Label='Red' dc:title='A &amp; B &#x41; &quot;x&quot;'>\n"
         "   <dc:description><![CDATA[<not markup> & ]]></dc:description>\n  </rdf:Description>\n",
         "Blue",
         "  <!-- edited by hand & kept -->\n"
         "  <rdf:Description rdf:about='' xmlns:xmp='http://ns.adobe.com/xap/1.0/' xmlns:dc='http://purl.org/dc/elements/1.1/'"
         " dc:title='A &amp; B &#x41; &quot;x&quot;' xmp:Label=\"Blue\">\n"
         "   <dc:description><![CDATA[<not markup> & ]]></dc:description>\n  </rdf:Description>\n"},
        {"an attribute value holding '>' and the other quote",
         "  <rdf:Description rdf:about=\"a>b 'c'\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmp:Label=\"Red\"/>\n",
         "Green",
         "  <rdf:Description rdf:about=\"a>b 'c'\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmp:Label=\"Green\"/>\n"},
        {"CRLF line ends",
         "  <rdf:Description rdf:about=\"\"\r\n    xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"\r\n    xmp:Label=\"Red\"/>\r\n",
         "Blue",
         "  <rdf:Description rdf:about=\"\"\r\n    xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"\r\n    xmp:Label=\"Blue\"/>\r\n"},
    };
    // A label held as a child element is edited where it stands, because adding an attribute would
    // give the document two labels. Its text is decoded before comparing, so a CDATA section
    // holding Red equals Red. Removal takes the element with its indentation, and a closing tag
    // inside a comment does not end it early. With several descriptions, the labelled one is
    // edited, or the first if none has a label.
    for (const Case& c : cases) {
        // Adds the case name to failure messages, as the checks below share the same lines for the
        // whole table.
        SCOPED_TRACE(c.name);
        const auto result = XmpSidecar::setLabel(doc(c.before), QString::fromUtf8(c.label));
        if (!c.after) {
            // Unchanged tells the caller that nothing needs writing. The bytes are not compared
            // here, so the test promises nothing about them.
            EXPECT_EQ(result.status, EditStatus::unchanged);
            continue;
        }
        // A wrong status ends the whole test, so later cases do not run. A mismatch in the bytes
        // below is reported and the loop goes on.
        ASSERT_EQ(result.status, EditStatus::edited);
        EXPECT_EQ(result.bytes.toStdString(), doc(c.after).toStdString());
    }
}

TEST(XmpSidecarTest, KeepsADocumentTypeAndThePacketWrapperWithoutTheLabelMoving) {
    // This input has no packet wrapper but starts with an XML declaration and a document type,
    // which must pass through unchanged. Its Description has no attributes, so the namespace
    // declaration and the label follow the element name directly, before the closing slash.
    const QByteArray before =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE x:xmpmeta>\n<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
        "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description/></rdf:RDF></x:xmpmeta>\n";
    const auto result = XmpSidecar::setLabel(before, QStringLiteral("Red"));
    ASSERT_EQ(result.status, EditStatus::edited);
    EXPECT_EQ(result.bytes.toStdString(),
              "<?xml version=\"1.0\"?>\n<!DOCTYPE x:xmpmeta>\n<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
              "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
              "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmp:Label=\"Red\"/></rdf:RDF></x:xmpmeta>\n");
}

TEST(XmpSidecarTest, RefusesDocumentsItCannotUnderstand) {
    // An empty document fails too and is not replaced by a new one. The rdf:Bag body is well
    // formed but offers no element to carry a label. The UTF-16 text needs its explicit length of
    // 10, two bytes of byte order mark and four characters of two bytes, because it contains NULs
    // that would otherwise end it early.
    const QByteArray cases[] = {
        "",
        "not xml at all",
        doc("  <rdf:Description rdf:about=\"\" xmp:Label=\"Red\">\n"),  // unclosed
        doc("  <rdf:Description rdf:about=\"\" a=unquoted/>\n"),
        doc("  <rdf:Bag/>\n"),                                          // no Description
        "<rdf:Description/><b/>",                                        // two roots
        QByteArray("\xFF\xFE<\0a\0/\0>\0", 10),                          // UTF-16
    };
    for (const QByteArray& bytes : cases) {
        // The inputs have no names, so the trace shows the document itself.
        SCOPED_TRACE(bytes.toStdString());
        EXPECT_EQ(XmpSidecar::setLabel(bytes, QStringLiteral("Red")).status, EditStatus::failed);
    }
}

TEST(XmpSidecarTest, LargeDocumentsAndHugeAttributesAreLinear) {
    // The 8 MiB value stands before the label in the same tag, so the label cannot be reached
    // without passing over it. The 20,000 child elements that follow test the element count as
    // well as the length.
    const QByteArray huge(8 * 1024 * 1024, 'a');
    QByteArray body = "  <rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" dc:x=\"" + huge
                    + "\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmp:Label=\"Red\">\n";
    for (int i = 0; i < 20000; ++i)
        body += "   <dc:item>" + QByteArray::number(i) + "</dc:item>\n";
    body += "  </rdf:Description>\n";
    const QByteArray before = doc(body.constData());
    QElapsedTimer timer;
    // Timing starts once the document is built, so the limit applies to setLabel and its checks.
    timer.start();
    const auto result = XmpSidecar::setLabel(before, QStringLiteral("Blue"));
    ASSERT_EQ(result.status, EditStatus::edited);
    // Blue has one letter more than Red. The old label was already the last attribute with one
    // space before it, so moving it to the end changes nothing else.
    EXPECT_EQ(result.bytes.size(), before.size() + 1);
    // The closing bracket in the search text shows that the label still ends its tag.
    EXPECT_TRUE(result.bytes.contains("xmp:Label=\"Blue\">"));
    EXPECT_LT(timer.elapsed(), 5000);  // generous; quadratic work would take minutes
}

TEST(XmpSidecarTest, NewSidecarIsTheSevenLines) {
    const QByteArray red = XmpSidecar::newSidecar(QStringLiteral("Red"));
    // The size is in bytes, so the byte order mark counts as three. Nothing follows the seventh
    // line, not even a line break.
    EXPECT_EQ(red.size(), 297);
    EXPECT_EQ(red.toStdString(),
              "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
              "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
              "  <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
              "    <rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmp:Label=\"Red\"/>\n"
              "  </rdf:RDF>\n"
              "</x:xmpmeta>\n"
              "<?xpacket end=\"w\"?>");
    // Purple puts 6 letters in place of the 3 of Red, giving 300 bytes, so the label is the sole
    // part that varies in length.
    EXPECT_EQ(XmpSidecar::newSidecar(QStringLiteral("Purple")).size(), 297 - 3 + 6);
    // A new sidecar reads back as carrying its label.
    EXPECT_EQ(XmpSidecar::setLabel(red, QStringLiteral("Red")).status, EditStatus::unchanged);
}
