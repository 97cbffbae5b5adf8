#include "descriptor_guard.h"
#include "descriptor_limit.h"
#include "descriptor_reserve.h"

#include <QAbstractEventDispatcher>

#include <memory>

namespace {

// Enough for the box's window, its pixels and its icon, with room to spare.
constexpr int ReservedDescriptors = 8;
// When the reserve is taken, the toolkit has yet to load its fonts, show the
// window and connect a screen reader; the reserve must not starve that.
constexpr int StartUpStillNeeds = 16;
// Under a limit lowered below what the program holds, the reserve gives way
// as far as a Read needs: the file it opens.
constexpr int ReadNeeds = 1;

std::unique_ptr<DescriptorReserve> reserve;
int boxesShowing = 0;

void balanceReserve()
{
    if (reserve && boxesShowing == 0)
        reserve->Balance();
}

void beforeEachWait()
{
    if (!DescriptorLimit::KeepRaised())
        DescriptorLimit::TooLow();
    balanceReserve();
}

} // namespace

void DescriptorGuard::Install()
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher || reserve)
        return;
    DescriptorLimit::KeepRaised();
    if (DescriptorLimit::Free() >= ReservedDescriptors + StartUpStillNeeds)
        reserve = std::make_unique<DescriptorReserve>(ReservedDescriptors, ReadNeeds);
    QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, dispatcher, beforeEachWait);
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, beforeEachWait);
}

DescriptorGuard::BoxShowing::BoxShowing()
{
    if (reserve && boxesShowing == 0)
        reserve->Release();
    ++boxesShowing;
}

DescriptorGuard::BoxShowing::~BoxShowing()
{
    --boxesShowing;
    balanceReserve();
}
