/*
 * Balances a successful CoInitializeEx, S_FALSE included, with one CoUninitialize; a failed one
 * gets none.
 */
#include "ui/com.h"

namespace ui {

ComApartment::ComApartment()
    : started_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}

ComApartment::~ComApartment() {
    if (started_) CoUninitialize();
}

}  // namespace ui
