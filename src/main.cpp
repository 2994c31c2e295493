/*
 * Hands the command line to runApp and returns its result as the exit code.
 */
#include "platform/App.hpp"

int main(int argc, char** argv) { return gr::runApp(argc, argv); }
