/*
 * Fixture methods for tests of vision blocks. SetUp registers the blocks and installs a
 * non-threaded, non-realtime StateProcessor and a global ImagePool. A test then hands a JPEG to a
 * CameraHook through useFrame or useFrameFile, loads program XML, steps the engine with cycle, and
 * opens dialogs or counts pooled images. TearDown undoes these steps in reverse, stopping the
 * program before the engine and pool go away.
 */
#include "vision/blocks/tests/vision_helper.h"

#include "imaging/images/ImagePool.h"
#include "imaging/images/ImageSizes.h"
#include "programs/dialogs/NodeDialog.h"
#include "programs/documents/State.h"
#include "programs/engine/ComCenterServices.h"
#include "programs/engine/StateProcessor.h"
#include "programs/model/StateNode.h"
#include "tools/kdwrun/CameraHook.h"
#include "vision/blocks/VisionBlocks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <libxml/parser.h>

using namespace visiontest;

void VisionHarness::SetUp()
{
    registerVisionBlocks();
    StateProcessor::Options options;
    // With threading and realtime off, runCycle does one whole step on the test thread, so results
    // are the same on every run.
    options.threaded = false;
    options.realtime = false;
    engine = std::make_unique<StateProcessor>(options);
    StateProcessor::install(engine.get());
    pool = std::make_unique<ImagePool>();
    ImagePool::setGlobal(pool.get());
    // The area is shown so that dialogs placed in it can be rendered with grab().
    area.resize(1400, 1000);
    area.show();
}

void VisionHarness::TearDown()
{
    // The program is stopped and released first, then deferred deletions are delivered. Objects it
    // scheduled for deletion are therefore destroyed while the camera, engine and pool they may
    // use still exist.
    stopProgram();
    program.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    camera.reset();
    StateProcessor::install(nullptr);
    engine.reset();
    ImagePool::setGlobal(nullptr);
    pool.reset();
}

void VisionHarness::stopProgram()
{
    // This does nothing when no program is loaded or it is not running, so TearDown can call it in
    // any state.
    if (!program || !program->isRunning())
        return;
    program->stop();
    // One more cycle lets the engine carry out the stop.
    engine->runCycle();
}

void VisionHarness::useFrame(const std::vector<std::uint8_t>& jpeg)
{
    // Each call overwrites the same file in the scratch directory.
    const QString name = scratch.filePath(QStringLiteral("frame.jpg"));
    QFile file(name);
    // A failed ASSERT returns from this method, so no camera gets installed.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(jpeg.data()), qint64(jpeg.size()));
    file.close();
    useFrameFile(name);
}

void VisionHarness::useFrameFile(const QString& fileName)
{
    QString errors;
    QTextStream err(&errors);
    QStringList arguments {QStringLiteral("--camera"), fileName};
    camera = std::make_unique<CameraHook>();
    // The camera takes its setup from command-line style arguments and replaces any earlier
    // camera. Parse errors go into the failure message.
    ASSERT_TRUE(camera->takeArguments(arguments, err)) << errors.toStdString();
}

void VisionHarness::load(const QByteArray& text)
{
    // XML_PARSE_NONET keeps the parser off the network. The document is freed before ok is
    // checked, so a failed load does not leak it.
    xmlDoc* document = xmlReadMemory(text.constData(), int(text.size()), nullptr, nullptr, XML_PARSE_NONET);
    ASSERT_NE(document, nullptr);
    auto loaded = std::make_unique<State>(0);
    const bool ok = loaded->load(xmlDocGetRootElement(document));
    xmlFreeDoc(document);
    ASSERT_TRUE(ok);
    // The earlier program is replaced only after a load succeeds.
    program = std::move(loaded);
    program->start(nullptr);
}

void VisionHarness::cycle(int count)
{
    for (int i = 0; i < count; ++i) {
        engine->runCycle();
        // Posted events are delivered after each cycle, so dialog updates queued by that cycle
        // take effect before the next one.
        QCoreApplication::sendPostedEvents();
    }
}

// Returns the first node with that maintype, or nullptr when there is none or it is not a
// StateNode. A program must already be loaded.
StateNode* VisionHarness::block(unsigned short maintype) const
{
    for (Node* node : program->nodes()) {
        if (node->type()->maintype() == maintype)
            return dynamic_cast<StateNode*>(node);
    }
    return nullptr;
}

NodeDialog* VisionHarness::open(unsigned short maintype)
{
    StateNode* target = block(maintype);
    if (!target)
        return nullptr;
    target->showDialog(&area, false);
    // May be null if the node made no dialog.
    return target->dialog();
}

void VisionHarness::close(unsigned short maintype)
{
    if (StateNode* target = block(maintype)) {
        if (NodeDialog* dialog = target->dialog())
            dialog->close();
    }
    // Deferred deletions run even when no block was found, so a closed dialog is gone once this
    // returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int VisionHarness::inUse() const
{
    int count = 0;
    // Adds up the images in use across every size class from 0 to classCount - 1.
    for (unsigned size = 0; size < ImageSizes::classCount; ++size)
        count += pool->inUseCount(size);
    return count;
}

void VisionHarness::render(QWidget* dialog, const QString& name)
{
    // VISION_PICTURES is a string literal, joined at compile time with the file pattern below.
    QDir().mkpath(QStringLiteral(VISION_PICTURES));
    EXPECT_TRUE(dialog->grab().save(QStringLiteral(VISION_PICTURES "/%1.png").arg(name)));
}

// Node ids run 0 to 3 in creation order. Output channel 0 of the camera feeds both the segmenter
// and the detector, and the extractor reads segment 0 from the segmenter.
QByteArray VisionHarness::everyBlockProgram(const QString& segments, int format)
{
    Program program;
    const int camera = program.node(10, 0, param(QStringLiteral("colorFormat"), QString::number(format)));
    const int segmenter = program.node(12, 0, segments);
    const int extractor = program.node(29, 0,
                                       param(QStringLiteral("selectedSegment"), QStringLiteral("0"))
                                           + param(QStringLiteral("minSegmentArea"), QStringLiteral("200"))
                                           + param(QStringLiteral("fullImageShown"), QStringLiteral("1")));
    const int detector = program.node(35, 0, param(QStringLiteral("searchHeight"), QStringLiteral("20")));
    program.net(camera, 0, segmenter, 0);
    program.net(segmenter, 0, extractor, 0);
    program.net(camera, 0, detector, 0);
    return program.text();
}
