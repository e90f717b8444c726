/*
 * Hands camera frames from the receiver thread to one reader under a mutex: put swaps the bytes
 * into the newest slot, lock moves that slot into the lent one and returns it, and unlock lets
 * lock lend again.
 */
#include "kelmariscom/src/FrameStore.h"

void FrameStore::put(int type, int width, int height, unsigned tag, std::vector<unsigned char>& data)
{
    std::lock_guard<std::mutex> hold(mutex);
    // The caller's vector comes back holding the bytes this slot held before.
    newest.swap(data);
    newestImage.type = type;
    newestImage.width = width;
    newestImage.height = height;
    newestImage.tag = tag;
    newestImage.size = static_cast<int>(newest.size());
    fresh = true;
}

void FrameStore::clear()
{
    std::lock_guard<std::mutex> hold(mutex);
    fresh = false;
    newest.clear();
}

const KelmarisImage* FrameStore::lock()
{
    std::lock_guard<std::mutex> hold(mutex);
    // Null when no frame came since the last lock, or one is still lent.
    if (!fresh || isLent)
        return nullptr;
    lent.swap(newest);
    lentImage = newestImage;
    lentImage.data = lent.data();
    fresh = false;
    isLent = true;
    return &lentImage;
}

void FrameStore::unlock()
{
    std::lock_guard<std::mutex> hold(mutex);
    isLent = false;
}
