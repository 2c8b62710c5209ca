#include <iostream>
int main() { std::cout << "mixstage: engine starting with an empty scene\n"; return 0; }
