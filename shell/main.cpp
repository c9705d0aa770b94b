// Program entry: hands over to the toolkit and does nothing else.
#include "shell/application.h"

int main(int, char** argv)
{
    return shell::runGame(argv[0]);
}
