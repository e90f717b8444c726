/*
 * Runs the image thread's loop. It waits on a gate, then runs cycles while the owner's list holds
 * programs: each cycle fetches an image, then gives each program one image step, paced to
 * cycleTime. The owner's lock guards the list but is released around each imageStep.
 * m_currentState, m_index and m_removed are shared with the owning friend class, so the walk can
 * go on after the list changes during a step.
 */
#include "programs/engine/ImageProcessor.h"

#include "platform/Clock.h"
#include "platform/RealtimeScheduling.h"
#include "programs/documents/State.h"
#include "programs/engine/ComCenterServices.h"
#include "programs/engine/StateProcessor.h"

ImageProcessor::ImageProcessor(StateProcessor* engine) : m_owner(engine)
{
}

ImageProcessor::~ImageProcessor()
{
    if (isRunning())
        stop();
}

void ImageProcessor::stop()
{
    // Clearing the flag and opening the gate wakes a waiting loop so it sees the flag. The
    // loop-ended semaphore is awaited before joining.
    m_running = false;
    m_gate.release();
    if (isRunning() || isFinished())
        StateProcessor::waitForStepEnd(m_loopEnded);
    wait();
}

void ImageProcessor::runImageCycle()
{
    ComCenterServices::current().receiveImage();
    stepRunningStates();
}

void ImageProcessor::run()
{
    // The cycle thread's request, refused alike, says it for both.
    if (m_owner->m_realtime)
        RealtimeScheduling::makeCurrentThreadRealtime(RealtimeScheduling::imagePriority,
                                                      RealtimeScheduling::Refusal::Quiet);
    while (m_running) {
        m_gate.acquire();
        m_owner->m_lock.lock();
        // An empty list sends the thread back to wait on the gate.
        while (m_running && !m_owner->m_list.isEmpty()) {
            m_owner->m_lock.unlock();
            const std::chrono::nanoseconds cycleStart = m_owner->clock().now();
            runImageCycle();
            finishCycle(cycleStart);
            m_owner->m_lock.lock();
        }
        m_owner->m_lock.unlock();
    }
    m_loopEnded.release();
}

void ImageProcessor::stepRunningStates()
{
    m_owner->m_lock.lock();
    m_index = 0;
    while (m_index < m_owner->m_list.size()) {
        m_removed = false;
        State* state = m_owner->m_list.at(m_index);
        m_currentState = state;
        if (!state->takeImageStep()) {
            ++m_index;
            continue;
        }
        // m_inStep is held for the whole time the step runs without the list lock.
        m_inStep.acquire();
        m_owner->m_lock.unlock();
        // Re-checked because m_currentState can change while the lock is released.
        if (m_currentState == state)
            state->imageStep();
        m_inStep.release();
        m_owner->m_lock.lock();
        // When the state was removed or replaced, the index stays put, because the next program
        // may now sit at this index.
        if (m_currentState == state && !m_removed)
            ++m_index;
    }
    m_currentState = nullptr;
    m_owner->m_lock.unlock();
}

void ImageProcessor::finishCycle(std::chrono::nanoseconds cycleStart)
{
    Clock& clock = m_owner->clock();
    const std::chrono::nanoseconds deadline = cycleStart + std::chrono::milliseconds(cycleTime);
    const std::chrono::nanoseconds now = clock.now();
    // On time, it sleeps out the cycle and reports the nominal rate; a cycleTime of 40 would give
    // 25. When late, the rate comes from the time spent, so 50 ms gives 20.
    if (now < deadline) {
        clock.sleepUntil(deadline);
        imageFrequency = int(1000 / cycleTime);
        return;
    }
    const std::chrono::duration<double, std::milli> spent = now - cycleStart;
    imageFrequency = spent.count() > 0.0 ? int(1000.0 / spent.count()) : 0;
}
