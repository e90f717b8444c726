#pragma once

// Takes away what lets a process choose its scheduling: CAP_SYS_NICE (also from the bounding
// set, so that a program it then starts has none either, root or not) and the limits on
// real-time priority and nice value. The refusals then come the same way for root and for a
// normal user. Safe between fork and exec.
void dropSchedulingRights();
