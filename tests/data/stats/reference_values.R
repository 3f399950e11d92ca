# Reference values for the statistics tests, computed once with R and kept as
# tables in tests/stats/*_test.cpp. Run: Rscript reference_values.R
options(digits = 17)
f32 <- function(x) readBin(writeBin(as.numeric(x), raw(), size = 4), "numeric", size = 4, n = length(x))
out <- function(...) cat(sprintf(...), sep = "")

cat("# normal\n")
for (x in c(-5.5, -3, -1.96, -1, -0.3, 0, 0.5, 1.5, 2.5, 4, 5.9))
  out("{%.9g, %.9g},\n", x, pnorm(f32(x)))

cat("# t: t, n, P(t <= T)\n")
tcases <- list(c(0.5,1), c(3,1), c(-10,1), c(100,1), c(30000,1),
               c(0.7,2), c(-4,2), c(50,2), c(400,2),
               c(1.2,3), c(-2.5,3), c(80,3),
               c(0.8,5), c(-2.1,5), c(3.5,7), c(20,15), c(-1.3,15),
               c(1.1,4), c(-3.3,6), c(22,16), c(2.2,10),
               c(-2,17), c(1.5,30), c(6.5,40), c(-0.4,200))
for (c in tcases) out("{%.9g, %d, %.9g},\n", c[1], as.integer(c[2]), pt(f32(c[1]), c[2]))

cat("# chi-square: x, n, P\n")
ccases <- list(c(0.5,1), c(3.841,1), c(12,1), c(0.3,3), c(7.8,3), c(4,5), c(11,9), c(20,15),
               c(40,51), c(170,149),
               c(5.991,2), c(0.4,2), c(3,4), c(15,10), c(55,40), c(140,150))
for (c in ccases) out("{%.9g, %d, %.9g},\n", c[1], as.integer(c[2]), pchisq(f32(c[1]), c[2]))
cat("# chi-square above 150 degrees: the normal approximation and the exact value\n")
for (c in list(c(160,151), c(200,200), c(1050,1000), c(900,1000)))
  out("{%.9g, %d, %.9g, %.9g},\n", c[1], as.integer(c[2]),
      pnorm(sqrt(2*f32(c[1])) - sqrt(2*c[2]-1)), pchisq(f32(c[1]), c[2]))

cat("# F exact: f, m, n, P\n")
fcases <- list(c(1,2,2), c(4.96,1,10), c(5,1,3), c(2,3,1), c(2.5,4,6), c(1.7,8,4), c(0.6,6,9),
               c(3.1,5,7), c(1.2,7,3), c(0.3,9,11), c(1.4,35,40), c(1.2,45,500),
               c(1e6,3,1), c(0.02,1,7), c(2.9,1,124), c(0.8,12,30))
for (c in fcases) out("{%.9g, %d, %d, %.9g},\n", c[1], as.integer(c[2]), as.integer(c[3]),
                      pf(f32(c[1]), c[2], c[3]))

cat("# F chi-square regime: f, m, n, P from chi-square, P exact\n")
for (c in list(c(1.5,20000,5), c(2,3,50000), c(1.3,15,30000), c(0.8,30000,25)))  {
  f <- f32(c[1]); m <- c[2]; n <- c[3]
  p <- if (m < n) pchisq(m*f, m) else 1 - pchisq(n/f, n)
  out("{%.9g, %d, %d, %.9g, %.9g},\n", c[1], as.integer(m), as.integer(n), p, pf(f, m, n))
}

cat("# F normal approximation of t: f, m, n, P approx, P exact\n")
for (c in list(c(3.9,1,200), c(0.5,300,1), c(1.2,1,125))) {
  f <- f32(c[1]); m <- c[2]; n <- c[3]
  e <- if (m == 1) f else 1/f
  nu <- max(m, n)
  z <- -sqrt(e)*(1 - 1/(4*nu))/sqrt(1 + e/(2*nu))
  q <- pnorm(z)
  p <- if (m == 1) 1 - 2*q else 2*q
  out("{%.9g, %d, %d, %.9g, %.9g},\n", c[1], as.integer(m), as.integer(n), p, pf(f, m, n))
}

cat("# F Paulson: f, m, n, P approx, P exact\n")
for (c in list(c(1.4,35,25000), c(1.2,45,700), c(1.3,60,80), c(0.9,101,55), c(1.05,500,800))) {
  f <- f32(c[1]); m <- c[2]; n <- c[3]
  a1 <- 2/(9*m); a2 <- 2/(9*n); cc <- f^(1/3)
  z <- ((1 - a1) - cc*(1 - a2))/sqrt(a1 + a2*cc^2)
  out("{%.9g, %d, %d, %.9g, %.9g},\n", c[1], as.integer(m), as.integer(n), 1 - pnorm(z), pf(f, m, n))
}

certified <- read.table(text = "
0.1 0.2
338.8 337.4
118.1 118.2
888.0 884.6
9.2 10.1
228.1 226.5
668.5 666.3
998.5 996.3
449.1 448.6
778.9 777.0
559.2 558.2
0.3 0.4
0.1 0.6
778.1 775.5
668.8 666.9
339.3 338.0
448.9 447.5
10.8 11.6
557.7 556.0
228.3 228.1
998.0 995.8
888.8 887.6
119.6 120.2
0.3 0.3
0.6 0.3
557.6 556.8
339.3 339.1
888.0 887.2
998.5 999.0
778.9 779.0
10.2 11.1
117.6 118.3
228.9 229.2
668.4 669.1
449.2 448.9
0.2 0.5", col.names = c("y", "x"))
cat("# Certified line as typed (double): b0, b1 and their standard errors\n")
fit <- summary(lm(y ~ x, data = certified))
print(fit$coefficients[, 1:2])
regr <- function(x, y) {
  n <- length(x); fit <- lm(y ~ x); co <- summary(fit)$coefficients
  rss <- sum(residuals(fit)^2); syy <- sum((y - mean(y))^2); s2 <- rss/(n - 2)
  reg <- syy - rss
  c(co[1,1], co[2,1], co[1,2], co[2,2], reg, rss, s2, syy, syy/(n - 1), reg/s2)
}
cat("# Certified line rounded to float: a, b, se a, se b, reg SS, RSS, s2, Syy, Syy/(n-1), F\n")
out("%s\n", paste(sprintf("%.9g", regr(f32(certified$x), f32(certified$y))), collapse = ", "))
out("r %.9g\n", cor(f32(certified$x), f32(certified$y)))

cat("# Longley columns GNP, Armed.Forces, Employed (as stored in R)\n")
print(longley[, c("GNP", "Armed.Forces", "Employed")], digits = 10)
for (pair in list(c("GNP", "Employed"), c("Armed.Forces", "Employed"))) {
  x <- f32(longley[[pair[1]]]); y <- f32(longley[[pair[2]]]); n <- length(x)
  r <- cor(x, y); t <- r*sqrt((n - 2)/(1 - r^2))
  out("%s~%s r %.9g t %.9g p %.9g cov %.9g\n", pair[2], pair[1], r, t, 1 - pt(t, n - 2), cov(x, y))
  out("  regr: %s\n", paste(sprintf("%.9g", regr(x, y)), collapse = ", "))
  out("  sig %.9g\n", 1 - pf(regr(x, y)[10], 1, n - 2))
}

cat("# moments of 2,4,4,4,5,5,7,9 and of a skewed sample\n")
mom <- function(x) { n <- length(x); m <- mean(x); s <- sd(x)
  c(m, s, s/sqrt(n), min(x), max(x), sum((x-m)^3)/(n*s^3), sum((x-m)^4)/(n*s^4)) }
out("%s\n", paste(sprintf("%.9g", mom(c(2,4,4,4,5,5,7,9))), collapse = ", "))
skew <- c(0.5, 1.5, 1.25, 3.0, 0.75, 9.5, 2.0, 0.25, 4.5, 1.0, 17.0, 0.5)
out("%s\n", paste(sprintf("%.9g", mom(skew)), collapse = ", "))
out("quartiles, median (positions (n+1)p, R type 6): %s\n",
    paste(sprintf("%.9g", quantile(skew, c(.25,.5,.75), type = 6)), collapse = ", "))
for (n in 3:6) out("n %d: %s\n", n, paste(sprintf("%.9g", quantile(skew[1:n], c(.25,.5,.75), type = 6)), collapse = ", "))

cat("# eigen-analysis of the correlation matrix of Longley's first six columns (float data)\n")
L <- apply(as.matrix(longley[, 1:6]), 2, f32)
R <- matrix(f32(cor(L)), 6, 6)
pk <- c(); for (i in 1:6) for (j in 1:i) pk <- c(pk, R[i, j])
out("packed: %s\n", paste(sprintf("%.9g", pk), collapse = ", "))
ev <- eigen(R, symmetric = TRUE)
out("values: %s\n", paste(sprintf("%.9g", ev$values), collapse = ", "))
for (j in 1:6) out("vec %d: %s\n", j, paste(sprintf("%.9g", ev$vectors[, j]), collapse = ", "))

cat("# F at the boundaries of the method table: f, m, n, P of the method used, P exact\n")
chi <- function(f,m,n) if (m < n) pchisq(m*f, m) else 1 - pchisq(n/f, n)
nt <- function(f,m,n){ e <- if (m==1) f else 1/f; nu <- max(m,n); z <- -sqrt(e)*(1-1/(4*nu))/sqrt(1+e/(2*nu)); q<-pnorm(z); if (m==1) 1-2*q else 2*q }
pa <- function(f,m,n){ a1<-2/(9*m); a2<-2/(9*n); cc<-f^(1/3); 1-pnorm(((1-a1)-cc*(1-a2))/sqrt(a1+a2*cc^2)) }
cases <- list(list(1.3,10000,20,"chi"), list(1.3,9999,20,"exact"), list(1.3,20,10000,"exact"),
  list(1.3,10000,21,"exact"), list(2.5,1,124,"exact"), list(2.5,1,125,"nt"), list(0.4,125,1,"nt"), list(0.4,124,1,"exact"),
  list(1.2,5,9999,"exact"), list(1.2,5,10000,"chi"), list(1.1,25,19999,"exact"), list(1.1,19999,25,"exact"), list(1.1,25,20000,"chi"),
  list(1.1,35,19999,"exact"), list(1.1,35,20000,"pa"), list(1.1,45,599,"exact"), list(1.1,600,45,"pa"), list(1.1,50,51,"pa"))
for (c in cases) { f<-f32(c[[1]]); m<-c[[2]]; n<-c[[3]]
  p <- switch(c[[4]], chi=chi(f,m,n), exact=pf(f,m,n), nt=nt(f,m,n), pa=pa(f,m,n))
  cat(sprintf("{%.9g, %d, %d, %.9g, %.9g},  // %s\n", c[[1]], as.integer(m), as.integer(n), p, pf(f,m,n), c[[4]])) }
