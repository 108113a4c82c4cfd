#include "pktable/PkTable.hpp"

#include <iostream>

int main() {
    Quillon::Substance::WriteSummary(std::cout);
    return 0;
}
