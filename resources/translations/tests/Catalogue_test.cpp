// The German catalogue keeps every place marker of its sources: a translation that drops
// "%1" makes QString::arg warn and lose the number, one that adds a marker shows it raw.
#include <gtest/gtest.h>

#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace {

struct Message
{
    QString context;
    QString source;
    bool numerus = false;
    QString type; // "", "unfinished", "obsolete" or "vanished"
    QStringList translations; // one, or one a numerus form
};

// The markers QString::arg and tr's numerus replacement fill in: %1 .. %99 and %n, with
// the optional L of the localised forms.
QSet<QString> markersOf(const QString& text)
{
    static const QRegularExpression marker(QStringLiteral("%L?([1-9][0-9]?|n)"));
    QSet<QString> found;
    for (auto match = marker.globalMatch(text); match.hasNext();)
        found.insert(match.next().captured(1));
    return found;
}

// Why the translations of a message do not carry the markers of its source; empty when
// they do. Empty translations are skipped: the program shows the source for them.
QString markerFault(const Message& message)
{
    const QSet<QString> wanted = markersOf(message.source);
    for (const QString& translation : message.translations) {
        if (translation.isEmpty())
            continue;
        const QSet<QString> have = markersOf(translation);
        if (have != wanted) {
            QStringList missing(QList<QString>(wanted.begin(), wanted.end()));
            QStringList extra(QList<QString>(have.begin(), have.end()));
            missing.removeIf([&](const QString& m) { return have.contains(m); });
            extra.removeIf([&](const QString& m) { return wanted.contains(m); });
            missing.sort();
            extra.sort();
            return QStringLiteral("\"%1\" -> \"%2\": missing {%3}, added {%4}")
                .arg(message.source, translation, missing.join(QLatin1Char(',')), extra.join(QLatin1Char(',')));
        }
    }
    return {};
}

QList<Message> readCatalogue(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    QList<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("name") && current.source.isNull() && current.translations.isEmpty()) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            current = Message {context, {}, xml.attributes().value("numerus") == QLatin1String("yes"), {}, {}};
        } else if (name == QLatin1String("source")) {
            current.source = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            current.type = xml.attributes().value("type").toString();
            if (current.numerus) {
                while (xml.readNextStartElement())
                    current.translations << xml.readElementText();
            } else {
                current.translations << xml.readElementText();
            }
            messages << current;
            current = Message {};
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return messages;
}

TEST(CatalogueMarkers, faultsFoundByTheCheck)
{
    const struct
    {
        QString source;
        bool numerus;
        QStringList translations;
        bool fault;
    } cases[] = {
        {"O%1", false, {"Output slot"}, true}, // the marker dropped
        {"O%1", false, {"O%1"}, false},
        {"Output", false, {"Ausgang %1"}, true}, // a marker the source does not have
        {"Error loading %1.\nThe file name %2 is open.", false, {"%2 ist offen; %1 nicht geladen."}, false},
        {"Error loading %1.\nThe file name %2 is open.", false, {"%1 nicht geladen."}, true},
        {"%L1 ms", false, {"%1 ms"}, false}, // the localised form counts as the same marker
        {"Only 100% of %1", false, {"Nur 100% von %1"}, false},
        {"%n file(s)", true, {"%n Datei", "%n Dateien"}, false},
        {"%n file(s)", true, {"eine Datei", "%n Dateien"}, true}, // a numerus form without %n
        {"Open %1", false, {""}, false}, // not translated yet: the source is shown
    };
    for (const auto& c : cases) {
        const Message message {"test", c.source, c.numerus, {}, c.translations};
        EXPECT_EQ(!markerFault(message).isEmpty(), c.fault)
            << c.source.toStdString() << " -> " << c.translations.join('|').toStdString();
    }
}

TEST(CatalogueMarkers, everyGermanTranslationKeepsTheMarkersOfItsSource)
{
    QString error;
    const QList<Message> messages = readCatalogue(QStringLiteral(DRASVEL_TS_DIR "/de.ts"), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_GT(messages.size(), 400);
    for (const Message& message : messages) {
        if (message.type == QLatin1String("obsolete") || message.type == QLatin1String("vanished"))
            continue;
        const QString fault = markerFault(message);
        EXPECT_TRUE(fault.isEmpty()) << message.context.toStdString() << ": " << fault.toStdString();
    }
}

} // namespace
