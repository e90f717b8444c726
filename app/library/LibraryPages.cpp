/*
 * Builds the fixed list of pages for the block library. Each entry pairs a title with the block
 * kinds on that page, given as each block class's static nodeType descriptor function. The titles
 * are wrapped in QT_TRANSLATE_NOOP so the translation tools collect them under the "Library"
 * context, while the stored pointer stays the untranslated literal. Nothing here depends on
 * run-time state; every call returns a new list with the same content.
 */
#include "app/library/LibraryPages.h"

#include "blocks/display/Scope.h"
#include "blocks/display/VectorView.h"
#include "blocks/files/ValueReader.h"
#include "blocks/files/ValueWriter.h"
#include "blocks/logic/Counter.h"
#include "blocks/logic/Exit.h"
#include "blocks/logic/LogicInv.h"
#include "blocks/logic/Logo2to1_0.h"
#include "blocks/logic/Logo3to1.h"
#include "blocks/logic/Logo4to1_0.h"
#include "blocks/logic/Logo4to1_1.h"
#include "blocks/logic/ValueDemultiplexer.h"
#include "blocks/logic/ValueMultiplexer.h"
#include "blocks/maths/Abs.h"
#include "blocks/maths/BasicMath.h"
#include "blocks/maths/BasicMath2.h"
#include "blocks/maths/Compare.h"
#include "blocks/maths/TransferFunction.h"
#include "blocks/signals/Const.h"
#include "blocks/signals/Siggen.h"
#include "blocks/signals/Smooth.h"
#include "blocks/signals/Time.h"
#include "blocks/vectors/Value2Vector.h"
#include "blocks/vectors/Vector2Value.h"
#include "blocks/vectors/VectorConst.h"
#include "blocks/vectors/VectorMath.h"
#include "blocks/vectors/VectorScalar.h"
#include "blocks/vectors/VectorScalarVector.h"
#include "robot/blocks/ADC.h"
#include "robot/blocks/Bumper.h"
#include "robot/blocks/ControlPanel.h"
#include "robot/blocks/DigitalInput.h"
#include "robot/blocks/DigitalOutput.h"
#include "robot/blocks/Distance.h"
#include "robot/blocks/Joystick.h"
#include "robot/blocks/MasterController.h"
#include "robot/blocks/Motor.h"
#include "robot/blocks/NStar.h"
#include "robot/blocks/Omnidrive.h"
#include "robot/blocks/PathDriver.h"
#include "robot/blocks/Relay.h"
#include "robot/map/MapBuilder.h"
#include "vision/blocks/Camera.h"
#include "vision/blocks/LineDetector.h"
#include "vision/blocks/SegExtractor.h"
#include "vision/blocks/Segmenter.h"

#include <QtGlobal>

// Pages and their block kinds, in the order the user sees them.
QList<LibraryPage> libraryPages()
{
    // Each braced entry builds one LibraryPage in place: first the title pointer, then the QList
    // of descriptor functions. To show a new block kind on one of these pages, add its header
    // above and its nodeType to that page's list. QT_TRANSLATE_NOOP returns the raw text, so
    // whoever shows a title must translate it in the "Library" context.
    return {
        {QT_TRANSLATE_NOOP("Library", "Logic"),
         {Counter::nodeType, ValueMultiplexer::nodeType, ValueDemultiplexer::nodeType, LogicInv::nodeType,
          Logo4to1_1::nodeType, Logo4to1_0::nodeType, Logo2to1_0::nodeType, Logo3to1::nodeType}},
        {QT_TRANSLATE_NOOP("Library", "Mathematics"),
         {BasicMath::nodeType, BasicMath2::nodeType, Abs::nodeType, Compare::nodeType, TransferFunction::nodeType}},
        {QT_TRANSLATE_NOOP("Library", "Vector analysis"),
         {VectorConst::nodeType, Value2Vector::nodeType, Vector2Value::nodeType, VectorMath::nodeType,
          VectorScalarVector::nodeType, VectorScalar::nodeType}},
        {QT_TRANSLATE_NOOP("Library", "Display"), {Scope::nodeType, VectorView::nodeType}},
        {QT_TRANSLATE_NOOP("Library", "Image processing"),
         {Segmenter::nodeType, SegExtractor::nodeType, LineDetector::nodeType}},
        {QT_TRANSLATE_NOOP("Library", "Generators"), {Siggen::nodeType, Const::nodeType, Time::nodeType}},
        {QT_TRANSLATE_NOOP("Library", "Filter"), {Smooth::nodeType}},
        {QT_TRANSLATE_NOOP("Library", "Kelmaris Hardware"),
         {Camera::nodeType, Distance::nodeType, DigitalInput::nodeType, ADC::nodeType, Bumper::nodeType,
          Motor::nodeType, DigitalOutput::nodeType, Relay::nodeType, Omnidrive::nodeType, MasterController::nodeType,
          NStar::nodeType}},
        {QT_TRANSLATE_NOOP("Library", "Navigation"), {MapBuilder::nodeType, PathDriver::nodeType}},
        {QT_TRANSLATE_NOOP("Library", "Input devices"), {Joystick::nodeType, ControlPanel::nodeType}},
        {QT_TRANSLATE_NOOP("Library", "Data exchange"), {ValueWriter::nodeType, ValueReader::nodeType}},
        {QT_TRANSLATE_NOOP("Library", "Sequence control"), {Exit::nodeType}},
    };
}
