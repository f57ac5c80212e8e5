/*
 * Changes one label in an XMP document by pairing two views of the same bytes. pugixml tells which
 * element or attribute is the label and what its namespace is; Scanner then finds where that tag
 * lies in the original text, and startTagOf checks that both views agree. setLabel collects the
 * changes as Splice ranges, all measured in the original text, and applied puts them together in
 * one pass at the end. Any doubt on the way ends in a failed result without bytes. newSidecar
 * builds a document from nothing and shares only the escaping.
 */
#include "platform/files/XmpSidecar.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace XmpSidecar {
namespace {

constexpr std::string_view xmlNamespace = "http://www.w3.org/XML/1998/namespace";

// Byte positions of one start tag in the original text.
struct AttributeSpan {
    size_t whitespaceStart = 0;  // the separator before the name
    size_t nameStart = 0;
    size_t nameEnd = 0;
    size_t end = 0;              // after the closing quote
};

// All offsets count from the start of the whole text. For <a b="1"/> at offset 0: nameEnd 2, one
// attribute with whitespaceStart 2, nameStart 3, nameEnd 4 and end 8, then closeStart 8 and end
// 10.
struct StartTag {
    size_t begin = 0;            // the '<'
    size_t nameEnd = 0;
    std::vector<AttributeSpan> attributes;
    size_t closeStart = 0;       // the "/>" or ">"
    size_t end = 0;              // after the '>'
    bool selfClosing = false;
};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A small tag reader that only yields positions and decodes nothing. It keeps a view, so the text
// must outlive it, and it relies on pugixml having accepted the document first.
class Scanner {
public:
    explicit Scanner(std::string_view text) : s_(text) {}

    // lt must be the offset of a '<'. Gives nothing when the tag is cut short or an attribute
    // lacks its equals sign or quotes.
    std::optional<StartTag> startTag(size_t lt) const {
        if (lt >= s_.size() || s_[lt] != '<')
            return std::nullopt;
        StartTag tag;
        tag.begin = lt;
        size_t i = lt + 1;
        while (i < s_.size() && !isSpace(s_[i]) && s_[i] != '/' && s_[i] != '>')
            ++i;
        tag.nameEnd = i;
        for (;;) {
            // The whitespace start is remembered because removing an attribute takes its separator
            // along.
            const size_t ws = i;
            while (i < s_.size() && isSpace(s_[i]))
                ++i;
            if (i >= s_.size())
                return std::nullopt;
            if (s_[i] == '>' || s_[i] == '/') {
                tag.closeStart = i;
                tag.selfClosing = s_[i] == '/';
                if (tag.selfClosing && (i + 1 >= s_.size() || s_[i + 1] != '>'))
                    return std::nullopt;
                tag.end = i + (tag.selfClosing ? 2 : 1);
                return tag;
            }
            if (i == ws)
                return std::nullopt;  // attributes are separated by whitespace
            AttributeSpan a;
            a.whitespaceStart = ws;
            a.nameStart = i;
            while (i < s_.size() && !isSpace(s_[i]) && s_[i] != '=' && s_[i] != '>' && s_[i] != '/')
                ++i;
            a.nameEnd = i;
            while (i < s_.size() && isSpace(s_[i]))
                ++i;
            if (i >= s_.size() || s_[i] != '=')
                return std::nullopt;
            ++i;
            while (i < s_.size() && isSpace(s_[i]))
                ++i;
            if (i >= s_.size() || (s_[i] != '"' && s_[i] != '\''))
                return std::nullopt;
            // The value runs to the next quote of the same kind, so a '>' or the other quote
            // inside it does not end the tag.
            const size_t close = s_.find(s_[i], i + 1);
            if (close == std::string_view::npos)
                return std::nullopt;
            a.end = close + 1;
            i = a.end;
            tag.attributes.push_back(a);
        }
    }

    // The end tag that closes the element whose start tag ends at contentStart:
    // {start of "</", after its '>'}.
    std::optional<std::pair<size_t, size_t>> endTag(size_t contentStart) const {
        size_t i = contentStart;
        int depth = 0;
        for (;;) {
            i = s_.find('<', i);
            if (i == std::string_view::npos)
                return std::nullopt;
            const std::string_view rest = s_.substr(i);
            size_t skipTo = std::string_view::npos;
            // Comments, CDATA and processing instructions are jumped over whole, because a "</"
            // inside them is not a tag. They must be tested before the last branch, which takes
            // whatever is left as a start tag.
            if (rest.substr(0, 4) == "<!--") {
                skipTo = s_.find("-->", i + 4);
                if (skipTo != std::string_view::npos)
                    skipTo += 3;
            } else if (rest.substr(0, 9) == "<![CDATA[") {
                skipTo = s_.find("]]>", i + 9);
                if (skipTo != std::string_view::npos)
                    skipTo += 3;
            } else if (rest.substr(0, 2) == "<?") {
                skipTo = s_.find("?>", i + 2);
                if (skipTo != std::string_view::npos)
                    skipTo += 2;
            } else if (rest.substr(0, 2) == "</") {
                const size_t gt = s_.find('>', i + 2);
                if (gt == std::string_view::npos)
                    return std::nullopt;
                if (depth == 0)
                    return std::make_pair(i, gt + 1);
                --depth;
                skipTo = gt + 1;
            } else {
                const auto tag = startTag(i);
                if (!tag)
                    return std::nullopt;
                if (!tag->selfClosing)
                    ++depth;
                skipTo = tag->end;
            }
            if (skipTo == std::string_view::npos)
                return std::nullopt;
            i = skipTo;
        }
    }

private:
    std::string_view s_;
};

std::string_view prefixOf(std::string_view qname) {
    const size_t colon = qname.find(':');
    return colon == std::string_view::npos ? std::string_view() : qname.substr(0, colon);
}

std::string_view localNameOf(std::string_view qname) {
    const size_t colon = qname.find(':');
    return colon == std::string_view::npos ? qname : qname.substr(colon + 1);
}

// The namespace bound to a prefix ("" = the default namespace) in scope at an element.
std::optional<std::string> namespaceFor(pugi::xml_node element, std::string_view prefix) {
    if (prefix == "xml")
        return std::string(xmlNamespace);
    const std::string wanted = prefix.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefix);
    for (pugi::xml_node n = element; n && n.type() == pugi::node_element; n = n.parent()) {
        if (pugi::xml_attribute a = n.attribute(wanted.c_str()))
            return std::string(a.value());
    }
    return std::nullopt;
}

// Unlike an attribute, an element without a prefix takes the default namespace, so a plain Label
// element counts when xmlns is bound to the XMP namespace.
bool elementInXmp(pugi::xml_node element) {
    const auto ns = namespaceFor(element, prefixOf(element.name()));
    return ns && *ns == xmpNamespace;
}

bool attributeIsXmpLabel(pugi::xml_node owner, pugi::xml_attribute a) {
    const std::string_view name = a.name();
    const std::string_view prefix = prefixOf(name);
    // The xmlns prefix is ruled out because xmlns:Label declares a prefix called Label and is no
    // property.
    if (prefix.empty() || prefix == "xmlns" || localNameOf(name) != "Label")
        return false;  // unprefixed attributes are in no namespace
    const auto ns = namespaceFor(owner, prefix);
    return ns && *ns == xmpNamespace;
}

// Gives a null handle, which tests as false, when the element has no such attribute.
pugi::xml_attribute labelAttribute(pugi::xml_node description) {
    for (pugi::xml_attribute a : description.attributes()) {
        if (attributeIsXmpLabel(description, a))
            return a;
    }
    return {};
}

pugi::xml_node labelElement(pugi::xml_node description) {
    for (pugi::xml_node child : description.children()) {
        if (child.type() == pugi::node_element && localNameOf(child.name()) == "Label" && elementInXmp(child))
            return child;
    }
    return {};
}

// Joins text and CDATA pieces, so Re<![CDATA[d]]> reads as Red. A child element means the content
// is no plain label and gives nothing, which setLabel treats as different from every wanted name.
std::optional<std::string> simpleText(pugi::xml_node element) {
    std::string text;
    for (pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
        else if (child.type() == pugi::node_element)
            return std::nullopt;
    }
    return text;
}

// Attribute values are written in double quotes, so only there must the quote be escaped. In
// element text '>' is escaped too, so that "]]>" cannot appear. A & "B" becomes A &amp;
// &quot;B&quot; in an attribute and A &amp; "B" in text.
std::string escaped(std::string_view text, bool forAttribute) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += forAttribute ? ">" : "&gt;"; break;
        case '"': out += forAttribute ? "&quot;" : "\""; break;
        default: out += c;
        }
    }
    return out;
}

// A prefix bound to the XMP namespace at the element, and the declaration to
// add with it when none is.
std::pair<std::string, bool> xmpPrefixAt(pugi::xml_node target, pugi::xml_document& doc) {
    const auto xmpBinding = namespaceFor(target, "xmp");
    if (!xmpBinding)
        return {"xmp", true};
    if (*xmpBinding == xmpNamespace)
        return {"xmp", false};
    // "xmp" means something else here: use another prefix that is bound to
    // the XMP namespace, or declare one that the document never uses.
    for (pugi::xml_node n = target; n && n.type() == pugi::node_element; n = n.parent()) {
        for (pugi::xml_attribute a : n.attributes()) {
            const std::string_view name = a.name();
            if (name.substr(0, 6) != "xmlns:" || std::string_view(a.value()) != xmpNamespace)
                continue;
            const std::string prefix(name.substr(6));
            // A prefix declared on an ancestor may be bound to something else nearer to target, so
            // it is looked up again from target before it is used.
            const auto binding = namespaceFor(target, prefix);
            if (binding && *binding == xmpNamespace)
                return {prefix, false};
        }
    }
    // Gathers the prefixes in use or declared anywhere in the document, not just those in scope,
    // so that a new declaration on target cannot change the meaning of a name inside it.
    std::set<std::string, std::less<>> used;
    struct Collector : pugi::xml_tree_walker {
        std::set<std::string, std::less<>>* used = nullptr;
        bool for_each(pugi::xml_node& node) override {
            if (node.type() != pugi::node_element)
                return true;
            used->insert(std::string(prefixOf(node.name())));
            for (pugi::xml_attribute a : node.attributes()) {
                const std::string_view name = a.name();
                used->insert(std::string(name.substr(0, 6) == "xmlns:" ? name.substr(6) : prefixOf(name)));
            }
            return true;
        }
    } collector;
    collector.used = &used;
    doc.traverse(collector);
    // Takes the first free name of xmp1, xmp2 and so on. The loop ends because the set of used
    // prefixes is finite.
    for (int n = 1;; ++n) {
        std::string candidate = "xmp" + std::to_string(n);
        if (!used.count(candidate))
            return {candidate, true};
    }
}

// Replaces the original bytes from start up to, not including, end. Equal values make an
// insertion, an empty text a removal.
struct Splice {
    size_t start;
    size_t end;
    std::string text;
};

// The splices may come in any order but must not overlap: at moves to the end of each one, and the
// next must not start before it.
QByteArray applied(std::string_view original, std::vector<Splice> splices) {
    std::stable_sort(splices.begin(), splices.end(), [](const Splice& a, const Splice& b) {
        if (a.start != b.start)
            return a.start < b.start;
        // In <d xmp:Label="Red"> the old attribute is removed from 2 to 18 and the new one is
        // inserted at 2. With the removal first, at would be 18 and the length 2 - 18 would wrap
        // around.
        return (a.end == a.start) && (b.end != b.start);  // insertions before removals at one place
    });
    std::string out;
    out.reserve(original.size() + 128);
    size_t at = 0;
    for (const Splice& s : splices) {
        out.append(original.substr(at, s.start - at));
        out += s.text;
        at = s.end;
    }
    out.append(original.substr(at));
    return QByteArray(out.data(), static_cast<qsizetype>(out.size()));
}

// The start tag of a parsed element, checked against what the parser saw.
std::optional<StartTag> startTagOf(const Scanner& scanner, std::string_view text, pugi::xml_node element) {
    // The parser gives the offset of the element's name, one byte after the '<', or -1 when it is
    // not known. It fits the original text because the document is loaded as UTF-8 without
    // conversion.
    const ptrdiff_t nameOffset = element.offset_debug();
    if (nameOffset < 1)
        return std::nullopt;
    auto tag = scanner.startTag(static_cast<size_t>(nameOffset) - 1);
    if (!tag)
        return std::nullopt;
    size_t index = 0;
    // The names must match one by one and in order, and the counts must agree. attributeIndex
    // depends on this, since setLabel uses its result as an index into the scanned attributes.
    for (pugi::xml_attribute a : element.attributes()) {
        if (index >= tag->attributes.size())
            return std::nullopt;
        const AttributeSpan& span = tag->attributes[index++];
        if (text.substr(span.nameStart, span.nameEnd - span.nameStart) != a.name())
            return std::nullopt;
    }
    if (index != tag->attributes.size())
        return std::nullopt;
    return tag;
}

// An attribute that is not found gives the attribute count, so a caller that indexes with the
// result must pass one that belongs to the element.
size_t attributeIndex(pugi::xml_node element, pugi::xml_attribute wanted) {
    size_t index = 0;
    for (pugi::xml_attribute a : element.attributes()) {
        if (a == wanted)
            return index;
        ++index;
    }
    return index;
}

} // namespace

EditResult setLabel(const QByteArray& document, const QString& labelName) {
    const std::string_view text(document.constData(), static_cast<size_t>(document.size()));
    const std::string wanted = labelName.toStdString();
    EditResult failed;

    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8);
    if (!parsed)
        return failed;
    int rootElements = 0;
    for (pugi::xml_node n : doc.children())
        rootElements += n.type() == pugi::node_element;
    // pugixml also accepts a fragment with several top-level elements, such as <a/><b/>, which is
    // not a well-formed document.
    if (rootElements != 1)
        return failed;

    std::vector<pugi::xml_node> descriptions;
    try {
        // Matches on the local name alone, so any prefix for Description will do.
        for (const pugi::xpath_node& hit : doc.select_nodes("//*[local-name()='Description']")) {
            if (hit.node() && hit.node().type() == pugi::node_element)
                descriptions.push_back(hit.node());
        }
    } catch (const std::exception&) {
        return failed;
    }
    if (descriptions.empty())
        return failed;

    // The first Description is only the fallback. The search stops at the first one with a label,
    // and labels on later ones are left as they are.
    pugi::xml_node target = descriptions.front();
    for (pugi::xml_node d : descriptions) {
        if (labelAttribute(d) || labelElement(d)) {
            target = d;
            break;
        }
    }
    const pugi::xml_attribute attribute = labelAttribute(target);
    const pugi::xml_node element = labelElement(target);

    const Scanner scanner(text);
    const auto tag = startTagOf(scanner, text, target);
    if (!tag)
        return failed;

    std::vector<Splice> splices;
    bool addAttribute = false;

    if (attribute) {
        // When the label is present as both attribute and element, the edit goes on even if the
        // attribute already matches, because the element still has to go. The attribute is the
        // form that is kept.
        if (!element && wanted == attribute.value())
            return {EditStatus::unchanged, {}};
        const AttributeSpan& span = tag->attributes[attributeIndex(target, attribute)];
        // An attribute is not changed in place: it is cut out with its leading whitespace and, for
        // a non-empty name, written again after the others. Its position and prefix can therefore
        // change.
        splices.push_back({span.whitespaceStart, span.end, {}});
        addAttribute = !wanted.empty();
    } else if (element) {
        const auto current = simpleText(element);
        // A label held only by an element stays an element, with new content. An empty element
        // already counts as no label, so clearing it changes nothing.
        if (current && *current == wanted)
            return {EditStatus::unchanged, {}};
    } else {
        if (wanted.empty())
            return {EditStatus::unchanged, {}};
        addAttribute = true;
    }

    if (element) {
        const auto labelTag = startTagOf(scanner, text, element);
        if (!labelTag)
            return failed;
        size_t end = labelTag->end;
        // For a self-closing element both ends stay at the end of its tag, as there is no content
        // or end tag to find.
        size_t contentEnd = labelTag->end;
        if (!labelTag->selfClosing) {
            const auto close = scanner.endTag(labelTag->end);
            if (!close)
                return failed;
            contentEnd = close->first;
            end = close->second;
        }
        if (attribute || wanted.empty()) {
            // The element goes, with the indentation before it.
            size_t start = labelTag->begin;
            size_t ws = start;
            while (ws > 0 && isSpace(text[ws - 1]))
                --ws;
            // Whitespace is taken along only when it follows a tag or other markup; after text it
            // belongs to that text. The cut starts after a '>', so it cannot reach into the
            // attribute splices in the start tag of target.
            if (ws > 0 && text[ws - 1] == '>')
                start = ws;
            splices.push_back({start, end, {}});
        } else if (labelTag->selfClosing) {
            const std::string qname(element.name());
            // Only the "/>" is replaced, so <xmp:Label/> becomes <xmp:Label>Red</xmp:Label> and
            // any attributes on it stay. The end tag repeats the document's own prefix.
            splices.push_back({labelTag->closeStart, labelTag->end, ">" + escaped(wanted, false) + "</" + qname + ">"});
        } else {
            // Everything between the two tags is replaced, comments and CDATA included, while both
            // tags stay as they are.
            splices.push_back({labelTag->end, contentEnd, escaped(wanted, false)});
        }
    }

    if (addAttribute) {
        // After the element's other attributes, separated the way its last one is.
        std::vector<size_t> remaining;
        // Without an old attribute the index is one past the last, so the loop leaves none out.
        const size_t removed = attribute ? attributeIndex(target, attribute) : tag->attributes.size();
        for (size_t i = 0; i < tag->attributes.size(); ++i) {
            if (i != removed)
                remaining.push_back(i);
        }
        // With no other attribute left, the new one goes directly after the element name, behind a
        // single space.
        size_t insertAt = tag->nameEnd;
        std::string separator = " ";
        if (!remaining.empty()) {
            const AttributeSpan& last = tag->attributes[remaining.back()];
            insertAt = last.end;
            // Copying the whitespace before the last attribute keeps the layout: where each
            // attribute has its own indented line, the new one gets one too.
            separator = std::string(text.substr(last.whitespaceStart, last.nameStart - last.whitespaceStart));
        }
        const auto [prefix, declare] = xmpPrefixAt(target, doc);
        std::string inserted;
        // A needed declaration goes in front of the label with the same separator, so both may end
        // up on lines of their own.
        if (declare)
            inserted += separator + "xmlns:" + prefix + "=\"" + xmpNamespace + "\"";
        inserted += separator + prefix + ":Label=\"" + escaped(wanted, true) + "\"";
        splices.push_back({insertAt, insertAt, inserted});
    }

    return {EditStatus::edited, applied(text, std::move(splices))};
}

// The name stands in a double-quoted attribute, hence the attribute form of escaping. An empty
// name still writes the attribute, with an empty value. The prefix is declared on the Description
// itself, where setLabel finds it later.
QByteArray newSidecar(const QString& labelName) {
    QByteArray out;
    out += "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n";
    out += "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n";
    out += "  <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n";
    out += "    <rdf:Description rdf:about=\"\" xmlns:xmp=\"";
    out += xmpNamespace;
    out += "\" xmp:Label=\"";
    out += QByteArray::fromStdString(escaped(labelName.toStdString(), true));
    out += "\"/>\n";
    out += "  </rdf:RDF>\n";
    out += "</x:xmpmeta>\n";
    out += "<?xpacket end=\"w\"?>";
    return out;
}

} // namespace XmpSidecar
