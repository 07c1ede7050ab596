#pragma once
// How an effect tells an entity it was hit: the tree event "Damage", without
// arguments, to every behavior tree on the entity's object.
namespace Framework {
class Entity;
}

namespace Game::Runtime {

class EntityHit {
 public:
  static void Report(Framework::Entity& entity);
};

}  // namespace Game::Runtime
