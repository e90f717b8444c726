/*
 * Writes static HTML help for the block library into a folder. write() creates the folder, copies
 * the texts' other files and then walks the library pages; chart elements join the "Sequence
 * control" page and a final "Programs" section follows. Each section adds a heading and a link
 * list to the shared contents text, and each kind writes one page per subtype, named after its
 * helpId. index.html comes last. The first failure prints a message naming the shown folder and
 * stops the run.
 */
#include "tools/helpgen/HelpPages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace {

QString page(const QString& title, const QString& body)
{
    // The multi-argument arg fills both %1 places with the escaped title; the body is inserted as
    // it stands and must already be HTML.
    return QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title></head>\n"
                          "<body>\n<h1>%1</h1>\n%2</body></html>\n")
        .arg(title.toHtmlEscaped(), body);
}

QString sideName(int side)
{
    // Side codes other than 1 to 4 leave the cell empty.
    switch (side) {
    case 1: return QCoreApplication::translate("HelpPages", "left");
    case 2: return QCoreApplication::translate("HelpPages", "right");
    case 3: return QCoreApplication::translate("HelpPages", "top");
    case 4: return QCoreApplication::translate("HelpPages", "bottom");
    default: return QString();
    }
}

QString slotRows(const NodeType& type)
{
    QString rows;
    for (unsigned n = 0; n < type.slotCount(); ++n) {
        const SlotSpec& spec = type.slotSpecAt(n);
        const QString direction = spec.direction() == 1 ? QCoreApplication::translate("HelpPages", "input")
                                                        : QCoreApplication::translate("HelpPages", "output");
        rows += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td></tr>\n")
                    .arg(spec.name(type.subtype()).toHtmlEscaped(), direction, sideName(spec.side()));
    }
    return rows;
}

} // namespace

// Files are written under folder, but messages name shownFolder, which falls back to folder when
// empty.
HelpPages::HelpPages(const QString& folder, const HelpTexts& texts, const QString& shownFolder)
    : m_folder(folder), m_shownFolder(shownFolder.isEmpty() ? folder : shownFolder), m_texts(texts)
{
}

QString HelpPages::pageName(int helpId)
{
    // helpId 42 gives "42.html".
    return QStringLiteral("%1.html").arg(helpId);
}

QString HelpPages::variantTitle(const NodeType& type)
{
    const QString name = type.subtypeName();
    return name.isEmpty() ? QCoreApplication::translate("HelpPages", "Program step") : name;
}

// The kind's text goes in unescaped. The variants list, which links this page too, appears only
// when there is more than one subtype, and the connections table is left out when the kind has no
// slots.
QString HelpPages::variantPage(const NodeType& type, const QString& pageTitle, const QString& text)
{
    QString body;
    if (!text.isEmpty())
        body += text + QLatin1Char('\n');
    body += QStringLiteral("<p>%1: %2</p>\n")
                .arg(QCoreApplication::translate("HelpPages", "Library page"), pageTitle.toHtmlEscaped());
    if (type.subtypeCount() > 1) {
        body += QStringLiteral("<h2>%1</h2>\n<ul>\n").arg(QCoreApplication::translate("HelpPages", "Variants"));
        for (unsigned i = 0; i < type.subtypeCount(); ++i) {
            const NodeType variant = type.withSubtype(static_cast<unsigned short>(i));
            body += QStringLiteral("<li><a href=\"%1\">%2</a></li>\n")
                        .arg(pageName(variant.helpId()), variantTitle(variant).toHtmlEscaped());
        }
        body += QStringLiteral("</ul>\n");
    }
    const QString rows = slotRows(type);
    if (!rows.isEmpty()) {
        body += QStringLiteral("<h2>%1</h2>\n<table border=\"1\" cellpadding=\"3\">\n"
                               "<tr><th>%2</th><th>%3</th><th>%4</th></tr>\n%5</table>\n")
                    .arg(QCoreApplication::translate("HelpPages", "Connections"),
                         QCoreApplication::translate("HelpPages", "Name"),
                         QCoreApplication::translate("HelpPages", "Direction"),
                         QCoreApplication::translate("HelpPages", "Side"), rows);
    }
    body += QStringLiteral("<p><a href=\"index.html\">%1</a></p>\n")
                .arg(QCoreApplication::translate("HelpPages", "Contents"));
    return page(variantTitle(type), body);
}

bool HelpPages::write(const QList<LibraryPage>& pages, const QList<NodeType>& chartElements,
                      const QList<NodeType>& programSteps)
{
    if (!QDir().mkpath(m_folder)) {
        std::fprintf(stderr, "helpgen: cannot create %s\n", qPrintable(m_shownFolder));
        return false;
    }
    // Copies happen before any generated page, so a generated page of the same name replaces a
    // copied file.
    if (!copyOtherFiles())
        return false;
    QString contents = handWrittenPageLinks();
    for (const LibraryPage& libraryPage : pages) {
        QList<NodeType> kinds;
        for (LibraryPage::DescriptorFunction kind : libraryPage.kinds)
            kinds.append(kind());
        // Compared with the untranslated title, so translation does not change which page receives
        // the chart elements.
        if (qstrcmp(libraryPage.title, "Sequence control") == 0)
            kinds += chartElements;
        if (!writeSection(QCoreApplication::translate("Library", libraryPage.title), kinds, contents))
            return false;
    }
    // The library's last page: the open programs' buttons, each of which makes a program step.
    if (!writeSection(QCoreApplication::translate("Library", "Programs"), programSteps, contents))
        return false;
    // Written only after every section has succeeded; an earlier failure leaves no new index.
    return writeFile(QStringLiteral("index.html"),
                     page(QCoreApplication::translate("HelpPages", "Function block library"), contents).toUtf8());
}

bool HelpPages::writeSection(const QString& pageTitle, const QList<NodeType>& kinds, QString& contents) const
{
    // An empty list adds no heading and leaves contents unchanged.
    if (kinds.isEmpty())
        return true;
    contents += QStringLiteral("<h2>%1</h2>\n<ul>\n").arg(pageTitle.toHtmlEscaped());
    for (const NodeType& kind : kinds) {
        if (!writeKind(kind, pageTitle, contents))
            return false;
    }
    contents += QStringLiteral("</ul>\n");
    return true;
}

bool HelpPages::writeKind(const NodeType& type, const QString& pageTitle, QString& contents) const
{
    const QString text = m_texts.kindText(type);
    // A missing text is only reported when the texts are valid; the pages are still written
    // without it.
    if (m_texts.isValid() && text.isEmpty())
        std::fprintf(stderr, "helpgen: %s: no text (or more than one) for the kind with maintype %u\n",
                     qPrintable(m_texts.shownFolder()), unsigned(type.maintype()));
    // Every variant page gets the same text.
    for (unsigned i = 0; i < type.subtypeCount(); ++i) {
        const NodeType variant = type.withSubtype(static_cast<unsigned short>(i));
        if (!writeFile(pageName(variant.helpId()), variantPage(variant, pageTitle, text).toUtf8()))
            return false;
        contents += QStringLiteral("<li><a href=\"%1\">%2</a></li>\n")
                        .arg(pageName(variant.helpId()), variantTitle(variant).toHtmlEscaped());
    }
    return true;
}

QString HelpPages::handWrittenPageLinks() const
{
    const QList<HelpTexts::Page> handWritten = m_texts.pages();
    // With no hand-written pages, contents begins directly with the first section; their titles
    // and file names go in unescaped.
    if (handWritten.isEmpty())
        return QString();
    QString links = QStringLiteral("<ul>\n");
    for (const HelpTexts::Page& handWrittenPage : handWritten)
        links +=
            QStringLiteral("<li><a href=\"%1\">%2</a></li>\n").arg(handWrittenPage.fileName, handWrittenPage.title);
    return links + QStringLiteral("</ul>\n");
}

bool HelpPages::copyOtherFiles() const
{
    for (const QString& name : m_texts.otherFiles()) {
        QFile source(m_texts.folder() + QLatin1Char('/') + name);
        if (!source.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "helpgen: cannot read %s/%s\n", qPrintable(m_texts.shownFolder()), qPrintable(name));
            return false;
        }
        if (!writeFile(name, source.readAll()))
            return false;
    }
    return true;
}

bool HelpPages::writeFile(const QString& name, const QByteArray& content) const
{
    // QSaveFile replaces the target only on commit, so a failed or short write leaves any earlier
    // file in place.
    QSaveFile file(m_folder + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        std::fprintf(stderr, "helpgen: cannot write %s/%s\n", qPrintable(m_shownFolder), qPrintable(name));
        return false;
    }
    return true;
}
