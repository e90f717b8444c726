#include "app/core/Settings.h"

#include "app/core/AppGlobals.h"
#include "app/core/FileHistory.h"
#include "platform/FileOpening.h"
#include "platform/LogCategories.h"
#include "platform/TextExcerpt.h"
#include "platform/XmlAccess.h"
#include "programs/documents/WorkspaceFile.h"
#include "programs/engine/ShellServices.h"
#include "robot/link/ComCenter.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <libxml/parser.h>

#include <algorithm>

QString language;
int canvasWidth = 2000;
int canvasHeight = 2000;
int defaultStepMode = 1;
int windowWidth = 800;
int windowHeight = 600;
int windowX = 0;
int windowY = 0;
int splitPosition = 0;
bool windowMaximized = false;
bool demoMode = false;

QString languageCode(const QString& name)
{
    return name.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('.'), 0, 0);
}

namespace {

QString nodeName(xmlNode* node)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(node->name));
}

// Takes the attribute only when it is a decimal number.
void readNumber(xmlNode* node, const char* name, int& target)
{
    bool ok = false;
    const int value = attributeText(node, name).toInt(&ok, 10);
    if (ok)
        target = value;
}

void readFlag(xmlNode* node, const char* name, bool& target)
{
    bool ok = false;
    const int value = attributeText(node, name).toInt(&ok, 10);
    if (ok)
        target = value != 0;
}

// A malformed size keeps the default; others are clamped to what a canvas may be.
void readCanvasSide(xmlNode* node, const char* name, int& target)
{
    bool ok = false;
    const int value = attributeText(node, name).toInt(&ok, 10);
    if (ok)
        target = qBound(minimumCanvasSize, value, maximumCanvasSize);
}

void readLanguage(xmlNode* node)
{
    xmlChar* content = xmlNodeGetContent(node);
    language = content ? QString::fromUtf8(reinterpret_cast<const char*>(content)) : QString();
    xmlFree(content);
    qCDebug(lcShell) << "Language:" << textExcerpt(language);
}

// Carried through the address elements of one file.
struct AddressReading
{
    bool shortened = false; // the oldest addresses were left out before the parse
    qsizetype read = 0; // addresses read from all of them
};

// The index an address element is read from: "i0", except in the element the oldest
// addresses were cut from, which lacks it and begins with its first address kept.
qsizetype firstAddressIndex(xmlNode* node, const AddressReading& reading)
{
    if (!reading.shortened || !node->properties || !attributeText(node, "i0").isEmpty())
        return 0;
    const QByteArray name(reinterpret_cast<const char*>(node->properties->name));
    bool ok = false;
    const qsizetype index = name.startsWith('i') ? name.mid(1).toLongLong(&ok, 10) : 0;
    return ok && index > 0 ? index : 0;
}

void readAddressHistory(xmlNode* node, ComCenter& robot, AddressReading& reading)
{
    for (qsizetype n = firstAddressIndex(node, reading);; ++n) {
        const QString address = attributeText(node, QStringLiteral("i%1").arg(n));
        if (address.isEmpty())
            break;
        robot.addHostname(address);
        ++reading.read;
    }
}

void readFileHistory(xmlNode* node, FileHistory& history)
{
    const QString folder = attributeText(node, "dir");
    if (!folder.isEmpty())
        QDir::setCurrent(folder);
    for (int n = 0;; ++n) {
        const QString fileName = attributeText(node, QStringLiteral("i%1").arg(n));
        if (fileName.isEmpty())
            break;
        const int kind = attributeText(node, QStringLiteral("t%1").arg(n)).toInt();
        history.add(fileName, kind);
    }
}

void readElement(xmlNode* node, ComCenter& robot, FileHistory& history, AddressReading& addresses)
{
    const QString name = nodeName(node);
    if (name == QLatin1String("Language")) {
        readLanguage(node);
    } else if (name == QLatin1String("CanvasSize")) {
        readCanvasSide(node, "x", canvasWidth);
        readCanvasSide(node, "y", canvasHeight);
    } else if (name == QLatin1String("MainwindowSettings")) {
        readNumber(node, "sizex", windowWidth);
        readNumber(node, "sizey", windowHeight);
        readNumber(node, "split", splitPosition);
        readNumber(node, "posx", windowX);
        readNumber(node, "posy", windowY);
        readFlag(node, "maximized", windowMaximized);
        readFlag(node, "demomode", demoMode);
    } else if (name == QLatin1String("iphistory")) {
        readAddressHistory(node, robot, addresses);
    } else if (name == QLatin1String("filehistory")) {
        readFileHistory(node, history);
    }
}

// What the user is told about the read, put in words only when shown: the catalogue of the
// user's language is installed after the settings, which name the language, are read.
enum class Notice { None, Unreadable, DamagedKept, DamagedLost, RefusedKept, RefusedLost, HistoryShortened };
Notice notice = Notice::None;
QString noticeFile; // the file that could not be read, or where the damaged one is kept
QString noticeReason; // why it could not be read
TextRefusal noticeRefusal; // why the text was refused unparsed
qsizetype addressesInFile = 0; // when the history was shortened: how many the file holds
qsizetype addressesKept = 0; // and how many of them were read

const AttributeBound settingsBound {settingsAttributeBound, settingsAttributeBound};
const QByteArray addressElement = "iphistory";

// Keeps the bytes of a damaged settings file beside it, since the exit writes the
// defaults over it.
QString keepDamagedFile(const QByteArray& bytes)
{
    const QString kept = settingsPath + QStringLiteral(".bad");
    QSaveFile file(kept);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        qWarning().noquote() << "cannot keep the damaged settings as" << kept << ":" << file.errorString();
        return QString();
    }
    return kept;
}

void noticeDamagedFile(const QByteArray& bytes)
{
    noticeFile = keepDamagedFile(bytes);
    notice = noticeFile.isEmpty() ? Notice::DamagedLost : Notice::DamagedKept;
}

// A text refused unparsed may be well-formed: it is kept aside like a damaged one, but
// the notice gives the reason instead of calling it damaged.
void noticeRefusedFile(const QByteArray& bytes, const TextRefusal& refusal)
{
    noticeFile = keepDamagedFile(bytes);
    noticeRefusal = refusal;
    notice = noticeFile.isEmpty() ? Notice::RefusedLost : Notice::RefusedKept;
}

// The text as read: a history of more addresses than the bound allows loses its oldest
// ones (the first in the file), so that the rest of the file and the most recent
// addresses are read. A text crowded elsewhere is left as it is, for the parse to refuse.
QByteArray withinSettingsBound(const QByteArray& bytes, bool& shortened)
{
    shortened = false;
    const AttributeCensus census = countAttributes(bytes, addressElement);
    const qsizetype excess = census.all - settingsAttributeBound;
    if (excess <= 0 || excess > census.ofElement)
        return bytes;
    shortened = true;
    notice = Notice::HistoryShortened;
    noticeFile = settingsPath;
    addressesInFile = census.ofElement;
    qCDebug(lcShell) << "settings: the oldest" << excess << "of" << census.ofElement << "addresses left out";
    return withoutLeadingAttributes(bytes, addressElement, excess);
}

// A file under the user's home folder as "~/…", short enough for the status bar.
QString shownPath(const QString& path)
{
    const QString home = QDir::homePath();
    if (home != QLatin1String("/") && path.startsWith(home + QLatin1Char('/')))
        return QLatin1Char('~') + path.mid(home.size());
    return QDir::toNativeSeparators(path);
}

// Returns whether the file gave a document. libxml2's recovery hands back one without a root
// for any text it can read at all, junk, a declaration or a comment alone; an empty file, one
// that cannot be read and one refused unparsed give none.
bool readSettingsFile(ComCenter& robot, FileHistory& history)
{
    QByteArray bytes;
    QString reason;
    // Only a regular file of a sane size: a FIFO would stop the start here for ever.
    if (!FileOpening::readRegularFile(settingsPath, FileOpening::documentSizeLimit, bytes, reason)) {
        notice = Notice::Unreadable;
        noticeFile = settingsPath;
        noticeReason = reason;
        return false;
    }
    AddressReading addresses;
    const QByteArray text = withinSettingsBound(bytes, addresses.shortened);
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    TextRefusal refusal;
    xmlDocPtr document = text.isEmpty() ? nullptr : parseDocumentText(context, text, refusal, settingsBound);
    // What recovery could not read is lost at the exit: the file is kept and the user told.
    if (!refusal.isEmpty())
        noticeRefusedFile(bytes, refusal);
    else if (!document || context->lastError.level >= XML_ERR_ERROR)
        noticeDamagedFile(bytes);
    xmlNode* root = document ? xmlDocGetRootElement(document) : nullptr;
    for (xmlNode* child = root ? root->children : nullptr; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE)
            readElement(child, robot, history, addresses);
    }
    // What the notice tells: the addresses read, since a gap ends an element's early.
    addressesKept = addresses.read;
    const bool gaveDocument = document != nullptr;
    xmlFreeParserCtxt(context);
    xmlFreeDoc(document);
    return gaveDocument;
}

xmlNode* addChild(xmlNode* root, const char* name)
{
    return xmlNewChild(root, nullptr, reinterpret_cast<const xmlChar*>(name), nullptr);
}

qsizetype attributesOfChildren(xmlNode* root)
{
    qsizetype count = 0;
    for (xmlNode* child = root->children; child; child = child->next) {
        for (xmlAttr* attribute = child->properties; attribute; attribute = attribute->next)
            ++count;
    }
    return count;
}

// One attribute an address, the oldest first: all of them, or the most recent ones as far
// as the bound leaves room beside the rest of the file.
void writeAddressHistory(xmlNode* root, xmlNode* addresses, const QStringList& history)
{
    const qsizetype room = std::max<qsizetype>(0, settingsAttributeBound - attributesOfChildren(root));
    const QStringList hosts = history.mid(0, room);
    for (qsizetype k = 0; k < hosts.size(); ++k)
        writeAttribute(addresses, QStringLiteral("i%1").arg(k).toUtf8().constData(), hosts.at(hosts.size() - 1 - k));
}

} // namespace

void initSettingsPath()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty())
        return;
    const QString folder = base + QStringLiteral("/KelmarisView");
    QDir().mkpath(folder);
    settingsPath = folder + QStringLiteral("/drasvel.ini");
}

void setDefaultSettings()
{
    canvasWidth = 2000;
    canvasHeight = 2000;
    defaultStepMode = 1;
    windowWidth = 800;
    windowHeight = 600;
    windowX = 0;
    windowY = 0;
    windowMaximized = false;
    demoMode = false;
}

void readSettings(ComCenter& robot, FileHistory& history)
{
    setDefaultSettings();
    notice = Notice::None;
    // The default address starts the history of a first start, or of a file that holds
    // none. A file that gives no document is no first start: its history is lost, not
    // empty, and the exit is not to write back an address it never held.
    const bool fileThere = !settingsPath.isEmpty() && QFileInfo::exists(settingsPath);
    if (fileThere && !readSettingsFile(robot, history))
        return;
    if (robot.hostnameList().isEmpty())
        robot.addHostname(QString::fromLatin1(defaultRobotAddress));
}

QString settingsNotice()
{
    switch (notice) {
    case Notice::None: return QString();
    case Notice::Unreadable:
        // The file first, as for a damaged one; the reason was put in words before the
        // user's catalogue was installed.
        //: %1: the settings file, as ~/.config/KelmarisView/drasvel.ini %2: why it could not be read
        return QCoreApplication::translate("Settings", "%1 could not be read (%2); defaults are used.")
            .arg(shownPath(noticeFile), FileOpening::reasonInInterfaceLanguage(noticeReason));
    case Notice::DamagedKept:
        // The file first: a narrow window cuts the end of a status bar message.
        //: %1: the file the damaged settings are kept in, as ~/.config/KelmarisView/drasvel.ini.bad
        return QCoreApplication::translate("Settings", "%1 keeps the damaged settings; defaults are used.")
            .arg(shownPath(noticeFile));
    case Notice::DamagedLost:
        return QCoreApplication::translate("Settings", "The settings were damaged; defaults are used.");
    case Notice::RefusedKept:
        // Briefly, so that the whole notice fits beside the frequency display.
        //: %1: the file the settings are kept in, as ~/.config/KelmarisView/drasvel.ini.bad %2: why they were not read, as "too many attributes"
        return QCoreApplication::translate("Settings", "%1: settings not read (%2).")
            .arg(shownPath(noticeFile), noticeRefusal.briefly());
    case Notice::RefusedLost:
        //: %1: why the settings were not read
        return QCoreApplication::translate("Settings", "The settings were not read (%1); defaults are used.")
            .arg(noticeRefusal.inWords());
    case Notice::HistoryShortened:
        //: %1: the settings file %2: how many robot addresses it holds %3: how many of them were read
        return QCoreApplication::translate("Settings", "%1: the %3 most recent of %2 robot addresses are read.")
            .arg(shownPath(noticeFile))
            .arg(addressesInFile)
            .arg(addressesKept);
    }
    return QString();
}

bool writeSettings(const ComCenter& robot, const FileHistory& history, SettingsFailureReport report)
{
    xmlDocPtr document = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    xmlNode* root = xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>("Settings"));
    xmlDocSetRootElement(document, root);
    xmlNodeAddContent(addChild(root, "Language"), reinterpret_cast<const xmlChar*>(language.toUtf8().constData()));
    xmlNode* canvas = addChild(root, "CanvasSize");
    writeAttribute(canvas, "x", canvasWidth);
    writeAttribute(canvas, "y", canvasHeight);
    xmlNode* window = addChild(root, "MainwindowSettings");
    writeAttribute(window, "sizex", windowWidth);
    writeAttribute(window, "sizey", windowHeight);
    writeAttribute(window, "posx", windowX);
    writeAttribute(window, "posy", windowY);
    writeAttribute(window, "split", splitPosition);
    writeAttribute(window, "maximized", windowMaximized ? 1 : 0);
    writeAttribute(window, "demomode", demoMode ? 1 : 0);
    xmlNode* addresses = addChild(root, addressElement.constData());
    xmlNode* files = addChild(root, "filehistory");
    writeAttribute(files, "dir", QDir::currentPath());
    for (int k = 0; k < history.count(); ++k) {
        const FileHistory::Entry entry = history.at(history.count() - 1 - k);
        writeAttribute(files, QStringLiteral("i%1").arg(k).toUtf8().constData(), entry.first);
        writeAttribute(files, QStringLiteral("t%1").arg(k).toUtf8().constData(), static_cast<long long>(entry.second));
    }
    writeAddressHistory(root, addresses, robot.hostnameList());
    QString reason;
    const bool written = WorkspaceFile::write(document, settingsPath, reason, settingsBound);
    xmlFreeDoc(document);
    if (!written) {
        //: %1: the settings file %2: why it could not be written
        const QString text = QCoreApplication::translate("QObject", "Could not write application settings to %1: %2.")
                                 .arg(settingsPath, reason);
        // A termination request must end the program: no box waits for an answer then.
        if (report == SettingsFailureReport::StandardError)
            qWarning().noquote() << text;
        else
            ShellServices::current().messageBox(nullptr, ShellServices::Warning,
                                                QCoreApplication::translate("QObject", "Error saving settings"), text);
    }
    return written;
}
