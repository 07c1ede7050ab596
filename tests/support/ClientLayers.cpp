// Suites that run the client's code link this: every layer is registered once
// and in layer order before any test runs, as the client's start-up does.
#include <gtest/gtest.h>

#include "game/ClientLayers.h"

namespace {

class ClientLayers : public testing::Environment {
 public:
  void SetUp() override { Game::Runtime::RegisterClientLayers(); }
};

[[maybe_unused]] testing::Environment* const registration = testing::AddGlobalTestEnvironment(new ClientLayers());

}  // namespace
