#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <limits>
#include <utility>
#include <vector>

// How many attributes a text read here may have: in one element, and in the whole text.
// libxml2 compares each attribute of an element with every one before it and appends each
// to the end of a list, so an element costs the square of its attributes.
struct AttributeBound
{
    int perElement;
    qsizetype perText;
};

constexpr qsizetype unboundedAttributes = std::numeric_limits<qsizetype>::max();

// The most attributes an element may have in a document read here: the elements written
// here have a dozen at most. libxml2 compares each attribute of an element with every one
// before it, so an element costs the square of its attributes (40,000 of them take seconds).
constexpr int maximumAttributes = 256;
constexpr AttributeBound documentAttributeBound {maximumAttributes, unboundedAttributes};

// One pass over a text in UTF-8 (see DocumentDecoding) before libxml2 parses it: refuses what
// would cost the square of the text's size, and counts or trims attributes.
//
// The count reads the text as libxml2 does: the bytes that delimit markup ('<', '>',
// quotes, '=', '/', blanks) never stand inside another character in UTF-8. Two rules keep
// every start tag that libxml2 reads counted, on any text:
// - No skip passes a '<' unless libxml2 is sure to read on past it too: a quoted value
//   ends at its quote or at a '<', as in libxml2.
// - A comment, CDATA section or instruction is skipped whole only while it, and every one
//   before it, holds plain ASCII and is shorter than libxml2's own length limit. Any other
//   byte could end it early in libxml2 (a character XML cannot hold), so from then on every
//   skip stops at a '<' and what follows is counted as a tag, which at worst counts too many.
// A document type with an internal subset that is not empty is refused, whose declarations could hand
// elements attributes unseen in tags; and so is any namespace declaration: libxml2 looks
// up every prefixed name among the declarations in scope and up the element's ancestors,
// which costs declarations and depth times names. No file of ours declares a namespace.
class AttributeScan
{
public:
    // Encoding to DecodedTooLarge come from DocumentDecoding, TooLong from the parse.
    enum class Refusal {
        None,
        CrowdedElement,
        CrowdedText,
        InternalSubset,
        NamespaceDeclaration,
        Encoding,
        NotInEncoding,
        NotACharacter,
        NotUtf8,
        DecodedTooLarge,
        TooLong
    };

    AttributeScan(const QByteArray& text, AttributeBound bound);

    Refusal run();
    // Where the refusal stands, as a line counted from 1.
    qsizetype line() const;
    // Every attribute met, and those of elements named `element` (set before run()).
    void countElement(QByteArrayView element) { m_countedElement = element; }
    qsizetype attributeCount() const { return m_total; }
    qsizetype elementAttributeCount() const { return m_elementTotal; }
    // Marks the first `count` attributes of elements named `element` in text order for
    // removal (set before run()); removedSpans() then gives [from, to) byte ranges.
    void removeLeadingAttributes(QByteArrayView element, qsizetype count);
    const std::vector<std::pair<qsizetype, qsizetype>>& removedSpans() const { return m_spans; }

private:
    bool startsWith(qsizetype at, const char* text) const;
    unsigned char byteAt(qsizetype at) const { return at < m_size ? static_cast<unsigned char>(m_text[at]) : 0; }
    bool isBlank(qsizetype at) const;
    qsizetype skipBlanks(qsizetype at) const;
    bool endsToken(qsizetype at) const;
    Refusal checkDocumentTypes();
    qsizetype skipDeclaration(qsizetype at) const;
    qsizetype skipRegion(qsizetype at, const char* end);
    qsizetype skipQuoted(qsizetype at) const;
    qsizetype skipInstructionOrText(qsizetype at);
    qsizetype scanTag(qsizetype at, Refusal& refusal);
    bool declaresNamespace(qsizetype at) const;
    bool countAttribute(QByteArrayView element, qsizetype at, Refusal& refusal);
    void noteAttributeForRemoval(bool removable, qsizetype at);
    Refusal stop(Refusal refusal, qsizetype at)
    {
        m_stopAt = at;
        return refusal;
    }

    const char* m_text;
    qsizetype m_size;
    AttributeBound m_bound;
    qsizetype m_stopAt = 0;
    // Whether libxml2 is known to read every region skipped so far as this scan does.
    bool m_regionsTrusted = true;
    qsizetype m_total = 0;
    QByteArrayView m_countedElement;
    qsizetype m_elementTotal = 0;
    QByteArrayView m_trimmedElement;
    qsizetype m_toRemove = 0;
    qsizetype m_spanStart = -1;
    std::vector<std::pair<qsizetype, qsizetype>> m_spans;
};
