#pragma once

// Private to platform: a read lease on the file behind an open descriptor,
// which keeps writers away from it for as long as it stays open. Where the
// system gives no lease (a file of another user's, a file system without
// leases), the writers that can be seen are looked for instead. False when
// someone holds the file open for writing already.
bool TakeReadLease(int fd);
