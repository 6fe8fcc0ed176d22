/*
 * Sets the shared flag first, then wakes the delays that read it.
 */
#include "platform/core/Cancellation.h"

#include "platform/core/Delay.h"

void CancellationSource::Cancel() {
  if (state_->cancelled.exchange(true)) return;
  Delay::Wake();
}
