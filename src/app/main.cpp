/*
 * Starts the program, passing only its name to runVexillora.
 */
#include "app/vexilloraapp.h"

int main(int argc, char* argv[])
{
    static char fallbackName[] = "vexillora";
    return runVexillora(argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName);
}
