#include "app/library/LibraryPages.h"

#include "blocks/Abs.h"
#include "blocks/BasicMath.h"
#include "blocks/BasicMath2.h"
#include "blocks/Compare.h"
#include "blocks/Const.h"
#include "blocks/Counter.h"
#include "blocks/Exit.h"
#include "blocks/LogicInv.h"
#include "blocks/Logo2to1_0.h"
#include "blocks/Logo3to1.h"
#include "blocks/Logo4to1_0.h"
#include "blocks/Logo4to1_1.h"
#include "blocks/Scope.h"
#include "blocks/Siggen.h"
#include "blocks/Smooth.h"
#include "blocks/Time.h"
#include "blocks/TransferFunction.h"
#include "blocks/Value2Vector.h"
#include "blocks/ValueDemultiplexer.h"
#include "blocks/ValueMultiplexer.h"
#include "blocks/ValueReader.h"
#include "blocks/ValueWriter.h"
#include "blocks/Vector2Value.h"
#include "blocks/VectorConst.h"
#include "blocks/VectorMath.h"
#include "blocks/VectorScalar.h"
#include "blocks/VectorScalarVector.h"
#include "blocks/VectorView.h"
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
