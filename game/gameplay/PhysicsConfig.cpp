#include "game/gameplay/PhysicsConfig.h"

#include "engine/content/ContentCheck.h"
#include "engine/content/TypeBuilder.h"

engine::Physics::Solver PhysicsConfig::Solver() const {
  engine::Physics::Solver s;
  s.iterations = solverIterations;
  s.residualThreshold = solverResidualThreshold;
  s.contactBreakingThreshold = contactBreakingThreshold;
  s.contactProcessingThreshold = contactProcessingThreshold;
  return s;
}

void PhysicsConfig::ApplySolver() const {
  engine::Physics::SetSolver(Solver());
}

ENGINE_REGISTER_TYPE_WITH(
    PhysicsConfig, "PhysicsConfig", [](engine::TypeBuilder<PhysicsConfig>& t) {
      t.Field("boxSuckForce", &PhysicsConfig::boxSuckForce)
          .Field("boxHoleGravity", &PhysicsConfig::boxHoleGravity)
          .Field("frictionBox", &PhysicsConfig::frictionBox)
          .Field("frictionBall", &PhysicsConfig::frictionBall)
          .Field("solverIterations", &PhysicsConfig::solverIterations)
          .Field("solverResidualThreshold", &PhysicsConfig::solverResidualThreshold)
          .Field("contactBreakingThreshold", &PhysicsConfig::contactBreakingThreshold)
          .Field("contactProcessingThreshold", &PhysicsConfig::contactProcessingThreshold)
          .Check([](const PhysicsConfig& c, engine::ContentCheck& check) {
            std::string problem = engine::Physics::SolverProblem(c.Solver());
            if (!problem.empty()) check.Problem("solverIterations", problem);
          });
    });
