// One include, named on the command line, compiled under a subsystem's
// include root.
#include VYN_PROBE
