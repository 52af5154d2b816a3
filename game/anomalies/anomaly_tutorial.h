#pragma once

// What a prop asks of the run controller: the tutorial hint that an anomaly was detected. The run
// controller (GameManager) implements it, and the props find it in the scene by this type, so
// the props do not depend on the run flow, which depends on them.
class AnomalyTutorial {
 public:
  virtual ~AnomalyTutorial() = default;
  virtual void TutoAnomalyDetected() = 0;
};
