#pragma once

#include "guide/state/articlecontent.h"

// The contents of each training algorithm's article, one function per mode.
namespace tessarine::algorithmarticles {

AlgorithmArticleContent sft();
AlgorithmArticleContent dpo();
AlgorithmArticleContent cpo();
AlgorithmArticleContent orpo();
AlgorithmArticleContent grpo();
AlgorithmArticleContent onlineDPO();
AlgorithmArticleContent xpo();
AlgorithmArticleContent rlhfReinforce();
AlgorithmArticleContent ppo();

} // namespace tessarine::algorithmarticles
