/*
 * Maps the outcome to an exit code: 2 for a refused command line, 0 after printing help, 1 for an
 * exception during the run, otherwise whatever RunClient returns.
 */
#include <exception>
#include <iostream>
#include <stdexcept>

#include "app/ClientOptions.h"
#include "app/ClientRun.h"

int main(int argc, char** argv) {
  std::string help;
  std::optional<App::ClientOptions> options;
  try {
    options = App::ClientOptions::Parse(argc, argv, help);
  } catch (const std::invalid_argument& e) {
    std::cerr << "game-client: " << e.what() << "\n";
    return 2;
  }
  if (!options) {
    std::cout << help;
    return 0;
  }
  try {
    return App::RunClient(*options);
  } catch (const std::exception& e) {
    std::cerr << "game-client: " << e.what() << "\n";
    return 1;
  }
}
