/*
 * Passes the command-line words, without the program name, to RunPkTable and returns its status.
 */
#include "pktable/PkTable.hpp"

#include <iostream>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return Quillon::Substance::RunPkTable(args, std::cout, std::cerr);
}
