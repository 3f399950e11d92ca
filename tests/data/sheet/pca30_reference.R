# Reference values of tests/sheet/correlation_test.cpp; run in this folder:
#   Rscript pca30_reference.R
x <- read.csv("pca30.csv")
sup <- c(4, 11, 27)   # suppressed rows
u <- x[-sup, ]
options(digits=10)
cat("cor\n"); print(cor(u)); cat("cov\n"); print(cov(u))
p <- prcomp(u, scale.=TRUE)
rot <- p$rotation
for (k in 1:ncol(rot)) if (rot[1,k] < 0) rot[,k] <- -rot[,k]
cat("eig\n"); print(p$sdev^2)
cat("rot\n"); print(rot)
z <- scale(x, center=colMeans(u), scale=apply(u,2,sd))
sc <- z %*% rot
cat("scores\n"); print(sc[c(1,2,4,11,30),])
cat("mean var of analysed PC1\n"); print(c(mean(sc[-sup,1]), var(sc[-sup,1])))
# pair without row 6 (DA 1.394 below a minimum of 1.40)
u3 <- x[-c(6, sup), ]
cat("cor DA XD without row 6\n"); print(c(cor(u3$DA, u3$XD), cov(u3$DA, u3$XD)))
